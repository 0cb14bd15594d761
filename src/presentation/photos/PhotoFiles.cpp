/*
 * Turns photo names into paths and moves pictures between memory and the slot's folder. A name is
 * checked before it becomes part of a path, both for writing and for reading. Writing is handed to
 * a background worker, while reading happens at once and reports a missing or unreadable file as
 * no value instead of throwing a Fault.
 */
#include "presentation/photos/PhotoFiles.h"

#include "engine/core/Log.h"
#include "engine/render/Jpeg.h"
#include "engine/storage/BackgroundWrite.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>

#include <array>
#include <cstring>

namespace fm::photofiles {

std::string nameFromClock(int year, int month, int week, int day, int hour, int minute,
                          const std::function<bool(const std::string&)>& taken) {
    std::string base = fmt::format("{}.{}.{}.{}.{}.{}", year, month, week, day, hour, minute);
    if (!taken || !taken(base)) return base;
    // Numbering starts at 2 because the bare name counts as the first: after "2.3.1.5.14.7" comes
    // "2.3.1.5.14.7-2". The loop ends only when `taken` answers false.
    for (int n = 2;; ++n) {
        std::string name = fmt::format("{}-{}", base, n);
        if (!taken(name)) return name;
    }
}

bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 120 || name.front() == '.' || name.front() == ' ') return false;
    for (char c : name) {
        // Slashes, backslashes and colons are not in the list, so a name cannot hold a folder or
        // drive; the leading dot refused above rules out "..".
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                  c == '_' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

std::string folder(const std::string& slotFolder) {
    std::string path = slotFolder + "/Photos";
    if (!files::isFolder(path)) {
        log::info("Creating subdirectory");
        files::makeFolder(path);
    }
    return path;
}

std::string pathOf(const std::string& slotFolder, std::string_view name) {
    if (!isPlainName(name)) return {};
    return folder(slotFolder) + "/" + std::string(name) + ".png";
}

// True means the picture was queued, not that the file exists yet. The job owns the pixels, so the
// caller's image may go away.
bool write(const std::string& slotFolder, std::string_view name, Image picture) {
    std::string path = pathOf(slotFolder, name);
    if (path.empty() || picture.empty()) return false;
    files::encodeAndWriteInBackground(path,
                                      [picture = std::move(picture)] { return encodeJpeg(picture, jpegQuality); });
    return true;
}

std::optional<std::vector<std::uint8_t>> bytesOf(const std::string& slotFolder, std::string_view name) {
    if (!isPlainName(name)) return std::nullopt;
    // The path is built here rather than through pathOf, which would create the folder on a mere
    // read.
    std::string path = slotFolder + "/Photos/" + std::string(name) + ".png";
    if (!files::exists(path)) return std::nullopt;
    try {
        return files::readBytes(path);
    } catch (const Fault&) {
        return std::nullopt;
    }
}

std::optional<glm::ivec2> sizeOf(std::span<const std::uint8_t> bytes) {
    if (jpeg::looksLike(bytes)) return jpeg::sizeOf(bytes);
    // A PNG names its size in the header chunk that must come first: signature, length, "IHDR",
    // then the width and the height, big-endian.
    static constexpr std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of length, 4 of "IHDR", then width at
    // 16 and height at 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), png.data(), png.size()) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const auto word = [&](std::size_t at) {
        // Each byte is widened to unsigned before the shift, since a high byte shifted by 24 would
        // overflow a signed int. Bytes 0, 0, 4, 0 give 1024.
        return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
    };
    const std::uint32_t w = word(16), h = word(20);
    // The upper bound also keeps both values within int for the casts below.
    if (w == 0 || h == 0 || w > 1u << 24 || h > 1u << 24) return std::nullopt;
    return glm::ivec2(static_cast<int>(w), static_cast<int>(h));
}

std::optional<Image> load(const std::string& slotFolder, std::string_view name) {
    auto bytes = bytesOf(slotFolder, name);
    if (!bytes) return std::nullopt;
    try {
        return decodeImage(*bytes);
    } catch (const Fault& fault) {
        log::warn("photo {} is no picture: {}", name, fault.what());
        return std::nullopt;
    }
}

} // namespace fm::photofiles
