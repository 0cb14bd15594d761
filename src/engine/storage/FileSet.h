#pragma once
// FileSet: several files of one folder written as one save. The new files are written beside the old
// ones ("name.new"), then a small list of them with their sizes and checksums ("SaveSet.next") is
// written; that list is the moment the save counts. Only then are the old files moved to "name.bak"
// and the new ones put in their place. Whatever stops a commit part way (a kill, a full disk, a power
// cut), the next reader finds either the whole previous set or the whole new one: a list that was
// written is finished, a list that was not means the new files are thrown away. The list stays as
// "SaveSet.json" (and the previous one as "SaveSet.json.bak"), so a reader also notices a file that was
// cut short, emptied or changed on disk, and falls back to the previous set.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fm::files {

struct SetFile {
    std::string name; ///< a plain file name inside the folder ("Player.es3")
    std::vector<std::uint8_t> bytes;
};

/// Writes the files into `folder` as one set. Throws StorageError when any step fails; the folder then
/// still holds a whole set, the old one or (when only the final moves failed) the new one.
void commitSet(const std::string& folder, const std::vector<SetFile>& set);

/// Finishes a commit that was cut short after its list was written, or throws away one cut short
/// before. Readers call it first; it only moves and deletes files.
void recoverSet(const std::string& folder);

/// The files of the newest whole set of a folder.
struct SetRead {
    std::map<std::string, std::vector<std::uint8_t>> files;
    /// The current files were damaged and the previous set was read instead.
    bool fromBackup = false;
    /// The files matched a list; false for a folder written without one (a set can still be read).
    bool checked = false;
    std::int64_t generation = 0;
};

/// Reads the set: the current files when they match their list, else the previous set's. A folder
/// without any list gives the `wanted` files that exist, unchecked. Throws StorageError with a message
/// for the player when neither the files nor their backups are whole.
SetRead readSet(const std::string& folder, const std::vector<std::string>& wanted);
/// The previous set alone (when the current files read whole but their content proved unusable).
SetRead readPreviousSet(const std::string& folder);

/// The files a set may leave in a folder besides the files themselves.
bool isSetBookkeeping(std::string_view name);

/// CRC-32 (the common polynomial) of a byte range.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

/// Called before every step that touches the disk: "create", "write", "sync", "rename", "delete",
/// "syncFolder". Tests throw from it to make that step fail, or end the process to cut it short.
using OperationHook = std::function<void(std::string_view operation, const std::string& path)>;
void setOperationHook(OperationHook hook);
/// Runs the hook, when there is one (the storage code calls this).
void operation(std::string_view name, const std::string& path);

/// Renames a file over another in the same folder, then syncs the folder.
void rename(const std::string& from, const std::string& to);

} // namespace fm::files

#include <future>
namespace fm::files {
/// The same commit on a worker thread, so syncing never holds up a frame. The future gives an empty
/// text when the set was committed, else the fault.
std::future<std::string> commitSetInBackground(std::string folder, std::vector<SetFile> set);
} // namespace fm::files
