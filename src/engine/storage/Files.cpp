/*
 * Wraps the system's file calls so that a failure becomes a StorageError naming the path, and so
 * that a write replaces its target in one step. The other write helpers here go through the
 * pointer form of writeBytes, which fills a temporary file, syncs it and renames it over the
 * target. Reads and exists() also ask the background write queue, so callers see bytes that have
 * not reached the disk yet. Steps that change files announce themselves through operation() first,
 * and a hook that throws there stops them.
 */
#include "engine/storage/Files.h"

#include "engine/storage/FileSet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fm {
namespace fs = std::filesystem;

StorageError::StorageError(std::string p, const std::string& message)
    : Fault(fmt::format("{}: {}", p, message)), path(std::move(p)) {}

namespace files {
namespace {
[[noreturn]] void failOn(const std::string& path, std::string_view what) {
    // The reason comes from errno, so nothing that may change it should run between the failed
    // call and this one.
    throw StorageError(path, fmt::format("{}: {}", what, std::strerror(errno)));
}

void writeAll(int fd, const std::uint8_t* data, std::size_t size, const std::string& path) {
    operation("write", path);
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failOn(path, "cannot write");
        // write may take only part of the data: if 60 of 100 bytes go through, the loop continues
        // with the other 40.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void syncFolder(const fs::path& folder) {
    operation("syncFolder", folder.string());
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    fs::path target(path);
    if (target.has_parent_path()) makeFolder(target.parent_path().string());
    // The temporary sits beside the target because a rename replaces a file in one step only
    // within one file system. The ".tmp" in its name is what FileSet looks for when it clears up
    // after a cut-off write.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    operation("create", path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) failOn(path, "cannot create");
    try {
        writeAll(fd, data, size, path);
        operation("sync", path);
        // Synced before the rename; otherwise a power cut could leave the final name on a file
        // whose contents never reached the disk.
        if (::fsync(fd) != 0) failOn(path, "cannot sync");
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    ::close(fd);
    try {
        operation("rename", path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // unlink may overwrite errno, which failOn still needs for the rename's own reason.
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        failOn(path, "cannot replace");
    }
    syncFolder(target.parent_path());
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    writeBytes(path, bytes.data(), bytes.size());
}

void writeText(const std::string& path, std::string_view text) {
    writeBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Gives the bytes of the newest queued write to the path, waiting if they are still being made. A
// `make` function must therefore not read or test its own path: it would wait for itself.
bool queued(const std::string& path, std::vector<std::uint8_t>& latest);

std::vector<std::uint8_t> readBytes(const std::string& path) {
    // A file whose new bytes are still waiting for the disk reads as those bytes.
    if (std::vector<std::uint8_t> pending; queued(path, pending)) return pending;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) failOn(path, "cannot open");
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            failOn(path, "cannot read");
        }
        // Zero from read means the end of the file, so the size need not be known beforehand.
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return out;
}

std::string readText(const std::string& path) {
    auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

bool exists(const std::string& path) {
    std::error_code ec;
    std::vector<std::uint8_t> pending;
    return fs::exists(path, ec) || queued(path, pending);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void copy(const std::string& from, const std::string& to) { writeBytes(to, readBytes(from)); }

bool remove(const std::string& path) {
    operation("delete", path);
    if (::unlink(path.c_str()) == 0) {
        syncFolder(fs::path(path).parent_path());
        return true;
    }
    // A file that is already gone is not a fault: the caller gets false.
    if (errno == ENOENT) return false;
    failOn(path, "cannot delete");
}

void removeAll(const std::string& path) {
    operation("delete", path);
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) throw StorageError(path, "cannot delete: " + ec.message());
}

void makeFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false for a folder that already exists, so the result is
    // judged by the error code and by what is there now.
    if (ec || !fs::is_directory(path)) throw StorageError(path, "cannot make the folder: " + ec.message());
}

std::vector<std::string> list(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, not a fault. The names are sorted
    // because the iterator's order is unspecified.
    for (auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

void rename(const std::string& from, const std::string& to) {
    operation("rename", to);
    if (::rename(from.c_str(), to.c_str()) != 0) failOn(to, "cannot replace");
    syncFolder(fs::path(to).parent_path());
}

std::string join(std::string_view folder, std::string_view name) {
    // An absolute name replaces the folder: "saves" and "a.json" give "saves/a.json", but "saves"
    // and "/a.json" give "/a.json".
    return (fs::path(std::string(folder)) / fs::path(std::string(name))).string();
}

} // namespace files
} // namespace fm
