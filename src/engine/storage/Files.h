#pragma once
// Plain file and folder access for saves, photos and preferences. Every write goes to a temporary
// file beside the target, is synced, renamed over the target, and the folder is synced, so a crash or
// power loss leaves either the old file or the new one, never half of one. Faults name the file and
// can be caught per file.
#include "engine/core/Fault.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

/// A file could not be read or written; `path` names it.
class StorageError : public Fault {
public:
    StorageError(std::string path, const std::string& message);
    std::string path;
};

namespace files {

void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writeText(const std::string& path, std::string_view text);
std::vector<std::uint8_t> readBytes(const std::string& path);
std::string readText(const std::string& path);

/// Queues the same safe write on the file worker, so the frame does not wait for the disk. Writes keep
/// their order; a read of a file still queued sees the queued bytes.
void writeInBackground(const std::string& path, std::vector<std::uint8_t> bytes);
/// Waits until every queued write is on disk. Returns the faults of writes that failed since last asked.
std::vector<std::string> finishWrites();

bool exists(const std::string& path);
bool isFolder(const std::string& path);
/// Copies a file (written the safe way); the target's folder is made when missing.
void copy(const std::string& from, const std::string& to);
/// Deletes one file; false when there was none.
bool remove(const std::string& path);
/// Deletes a file or a folder with everything in it; nothing happens when it is not there.
void removeAll(const std::string& path);
/// Makes a folder and any missing parents.
void makeFolder(const std::string& path);
/// Names (not paths) of the entries directly in a folder, sorted; empty when it is not there.
std::vector<std::string> list(const std::string& folder);
/// `name` inside `folder`.
std::string join(std::string_view folder, std::string_view name);

} // namespace files
} // namespace fm
