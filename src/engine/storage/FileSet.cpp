/*
 * Commits a group of files so that they change together, and reads them back against a list of
 * sizes and checksums. commitSet writes the new files and then SaveSet.next, and leaves the moves
 * to recoverSet, which is also the repair step that readers and the next commit run first. Reading
 * tries the current list, then the previous one, and takes unchecked files only where neither list
 * file exists. One process-wide lock covers these operations; the files on disk, not memory, carry
 * the state between them.
 */
#include "engine/storage/FileSet.h"

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

namespace fm::files {
namespace {
constexpr const char* kList = "SaveSet.json";
constexpr const char* kNext = "SaveSet.next";
constexpr const char* kPrevious = "SaveSet.json.bak";

OperationHook& hook() {
    // A local static is built on first use, so the hook can be set or run even while other globals
    // are still being constructed.
    static OperationHook installed;
    return installed;
}

struct Entry {
    std::string name;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

struct List {
    std::int64_t generation = 0;
    std::vector<Entry> entries;
};

/// The list's own check: every figure of it in a fixed order, so a damaged list is caught too.
std::uint32_t listCheck(const List& list) {
    // Generation 3 with one entry "a" of 10 bytes and checksum 255 gives the text "3;a:10:255". A
    // change to this format makes lists already on disk fail their check.
    std::string text = std::to_string(list.generation);
    for (const Entry& e : list.entries) text += fmt::format(";{}:{}:{}", e.name, e.size, e.crc);
    return crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string listText(const List& list) {
    Json files = Json::array();
    for (const Entry& e : list.entries) {
        Json entry = Json::object();
        entry.set("name", Json(e.name));
        entry.set("size", Json(static_cast<std::int64_t>(e.size)));
        entry.set("crc", Json(static_cast<std::int64_t>(e.crc)));
        files.push(std::move(entry));
    }
    Json doc = Json::object();
    doc.set("generation", Json(list.generation));
    doc.set("files", std::move(files));
    doc.set("check", Json(static_cast<std::int64_t>(listCheck(list))));
    return doc.dump(true);
}

const Json& member(const Json& doc, std::string_view key, const std::string& path) {
    const Json* found = doc.find(key);
    if (!found) throw DataError(path, doc.line(), std::string(key), "missing");
    return *found;
}

/// The list in a file, or none when it is missing, unreadable or fails its own check.
std::optional<List> readList(const std::string& path) {
    if (!exists(path)) return std::nullopt;
    try {
        Json doc = Json::parse(readText(path), path);
        List list;
        list.generation = member(doc, "generation", path).asInt();
        for (const Json& e : member(doc, "files", path).items()) {
            Entry entry;
            entry.name = member(e, "name", path).asString();
            entry.size = static_cast<std::uint64_t>(member(e, "size", path).asInt());
            entry.crc = static_cast<std::uint32_t>(member(e, "crc", path).asInt());
            // Names come from disk: keep them plain, so a changed list cannot reach outside the folder.
            if (entry.name.empty() || entry.name.find('/') != std::string::npos || entry.name[0] == '.')
                return std::nullopt;
            list.entries.push_back(std::move(entry));
        }
        // The check is computed again from the parsed values, not from the file's text, so spacing
        // does not matter but the order of the entries does.
        if (static_cast<std::uint32_t>(member(doc, "check", path).asInt()) != listCheck(list)) return std::nullopt;
        return list;
    } catch (const std::exception& e) {
        log::warn("the save list {} is damaged: {}", path, e.what());
        return std::nullopt;
    }
}

bool matches(const Entry& entry, const std::vector<std::uint8_t>& bytes) {
    return bytes.size() == entry.size && crc32(bytes.data(), bytes.size()) == entry.crc;
}

/// The bytes of the first candidate file that matches the entry.
std::optional<std::vector<std::uint8_t>> firstMatching(const Entry& entry, const std::vector<std::string>& paths) {
    // The order of the paths is the order of preference. A file that cannot be read is only
    // logged, so that the next candidate still gets its turn.
    for (const std::string& path : paths) {
        if (!exists(path)) continue;
        try {
            auto bytes = readBytes(path);
            if (matches(entry, bytes)) return bytes;
        } catch (const StorageError& e) {
            log::warn("{}", e.what());
        }
    }
    return std::nullopt;
}

/// Saves of one process go one at a time: a reader never sees a commit of another thread half done.
std::recursive_mutex& setLock() {
    // Recursive because commitSet, readSet and readPreviousSet call recoverSet while holding it,
    // and one thread must not lock a plain mutex twice.
    static std::recursive_mutex lock;
    return lock;
}

/// New files of a commit that never got its list, and the temporary files of writes cut short.
void removeLeftovers(const std::string& folder) {
    for (const std::string& name : list(folder)) {
        // Run this only when no usable SaveSet.next exists: once that list is written, the .new
        // files are the save itself.
        const bool fresh = name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0;
        if (fresh || name.find(".tmp") != std::string::npos) remove(join(folder, name));
    }
}
} // namespace

std::optional<SetRead> readPrevious(const std::string& folder);

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Each table entry is its index put through eight single-bit steps, so the loop below
            // can take a whole byte at a time.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count. With no input the two inversions
    // cancel out and the result is 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void setOperationHook(OperationHook h) { hook() = std::move(h); }

void operation(std::string_view name, const std::string& path) {
    if (hook()) hook()(name, path);
}

bool isSetBookkeeping(std::string_view name) {
    return name == kList || name == kNext || name == kPrevious ||
           (name.size() > 4 && (name.substr(name.size() - 4) == ".new" || name.substr(name.size() - 4) == ".bak"));
}

void recoverSet(const std::string& folder) {
    std::lock_guard guard(setLock());
    if (!isFolder(folder)) return;
    const std::string next = join(folder, kNext);
    std::optional<List> pending = readList(next);
    if (!pending) {
        // No list was written: the commit never happened and its new files are thrown away.
        if (exists(next)) remove(next);
        removeLeftovers(folder);
        return;
    }
    // Only temporary files go here; the .new files are still needed by the moves below.
    for (const std::string& name : list(folder))
        if (name.find(".tmp") != std::string::npos) remove(join(folder, name));
    for (const Entry& e : pending->entries) {
        const std::string target = join(folder, e.name), fresh = target + ".new";
        if (!exists(fresh)) continue; // already moved in by an earlier, interrupted finish
        // Stopped between these two renames, the folder has no target but still has the .new file.
        // The next run then skips the first rename and does the second, so the backup already made
        // is kept.
        if (exists(target)) rename(target, target + ".bak");
        rename(fresh, target);
    }
    const std::string current = join(folder, kList);
    // The lists move last: while SaveSet.next exists, the next run repeats this function and skips
    // what is done. Stopped between these two renames, it finds no current list and only has to
    // move the pending one in.
    if (exists(current)) rename(current, join(folder, kPrevious));
    rename(next, current);
}

void commitSet(const std::string& folder, const std::vector<SetFile>& set) {
    std::lock_guard guard(setLock());
    makeFolder(folder);
    // An earlier commit must be finished or dropped first, or its .new files would mix with the
    // ones written below.
    recoverSet(folder);
    List list;
    const std::optional<List> current = readList(join(folder, kList));
    // A missing or damaged list counts as generation 0, so this commit becomes 1 and carries no
    // old entries over; after generation 4 it becomes 5.
    if (current) list.generation = current->generation;
    ++list.generation;
    try {
        for (const SetFile& file : set) {
            // writeBytes syncs each file before it returns, so the contents are down before the
            // list that vouches for them is written.
            writeBytes(join(folder, file.name) + ".new", file.bytes);
            list.entries.push_back({file.name, file.bytes.size(), crc32(file.bytes.data(), file.bytes.size())});
        }
        // Files of the set that this commit leaves alone stay part of it as they are.
        if (current)
            for (const Entry& e : current->entries) {
                const bool written =
                    std::any_of(set.begin(), set.end(), [&](const SetFile& f) { return f.name == e.name; });
                // The old entry is kept with its old size and checksum, without reading the file
                // again. It has no .new file, so recoverSet passes over it.
                if (!written && exists(join(folder, e.name))) list.entries.push_back(e);
            }
        writeText(join(folder, kNext), listText(list));
    } catch (...) {
        // Before the list the old set is untouched; drop what was written of the new one.
        try {
            // The list can already be in place if the fault came after its rename, in the folder
            // sync step. The new set then counts and is finished, though the fault is still thrown
            // to the caller.
            if (exists(join(folder, kNext))) {
                recoverSet(folder);
            } else {
                removeLeftovers(folder);
            }
        } catch (const std::exception& e) {
            // Only logged, so that the caller gets the fault that stopped the save and not the one
            // from the cleanup.
            log::warn("cleaning up after a failed save in {}: {}", folder, e.what());
        }
        throw;
    }
    recoverSet(folder);
}

SetRead readSet(const std::string& folder, const std::vector<std::string>& wanted) {
    std::lock_guard guard(setLock());
    recoverSet(folder);
    SetRead out;
    const std::optional<List> current = readList(join(folder, kList));
    if (current) {
        SetRead attempt;
        attempt.checked = true;
        attempt.generation = current->generation;
        bool whole = true;
        for (const Entry& e : current->entries) {
            auto bytes = firstMatching(e, {join(folder, e.name)});
            if (!bytes) {
                log::warn("the saved file {} is damaged or missing", join(folder, e.name));
                whole = false;
                // One bad file rejects the whole attempt; files of different generations are not
                // mixed.
                break;
            }
            attempt.files[e.name] = std::move(*bytes);
        }
        if (whole) return attempt;
    }
    if (auto previous = readPrevious(folder)) return *previous;
    // A list file shows that the folder was saved as a set, so its files are refused here instead
    // of being returned unchecked.
    if (current || exists(join(folder, kList)) || exists(join(folder, kPrevious)))
        throw StorageError(folder, "the save and its backup are both damaged");
    for (const std::string& name : wanted) {
        const std::string path = join(folder, name);
        if (exists(path)) out.files[name] = readBytes(path);
    }
    return out;
}

SetRead readPreviousSet(const std::string& folder) {
    std::lock_guard guard(setLock());
    recoverSet(folder);
    if (auto previous = readPrevious(folder)) return *previous;
    throw StorageError(folder, "the save has no whole backup");
}

// Expects the caller to hold the lock and to have run recoverSet, so that the backups belong to
// the list read here.
std::optional<SetRead> readPrevious(const std::string& folder) {
    const std::optional<List> previous = readList(join(folder, kPrevious));
    if (previous) {
        SetRead attempt;
        attempt.checked = true;
        attempt.fromBackup = true;
        attempt.generation = previous->generation;
        bool whole = true;
        for (const Entry& e : previous->entries) {
            // A file the last save did not write is still the previous set's own copy.
            const std::string path = join(folder, e.name);
            // The backup goes first because the plain name may hold the newer save. If the last
            // save left a file alone, its .bak may be older still; it then fails the checksum and
            // the plain file is taken.
            auto bytes = firstMatching(e, {path + ".bak", path});
            if (!bytes) {
                whole = false;
                break;
            }
            attempt.files[e.name] = std::move(*bytes);
        }
        if (whole) return attempt;
    }
    return std::nullopt;
}

} // namespace fm::files

namespace fm::files {
std::future<std::string> commitSetInBackground(std::string folder, std::vector<SetFile> set) {
    // Keep the returned future: the destructor of a future from std::async waits for the task, so
    // dropping it would block the caller until the commit ends.
    return std::async(std::launch::async, [folder = std::move(folder), set = std::move(set)]() -> std::string {
        try {
            commitSet(folder, set);
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    });
}
} // namespace fm::files
