#include "presentation/photos/PhotoFiles.h"

#include "engine/core/Log.h"
#include "engine/storage/BackgroundWrite.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>

namespace fm::photofiles {

std::string nameFromClock(int year, int month, int week, int day, int hour, int minute,
                          const std::function<bool(const std::string&)>& taken) {
    std::string base = fmt::format("{}.{}.{}.{}.{}.{}", year, month, week, day, hour, minute);
    if (!taken || !taken(base)) return base;
    for (int n = 2;; ++n) {
        std::string name = fmt::format("{}-{}", base, n);
        if (!taken(name)) return name;
    }
}

bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 120 || name.front() == '.' || name.front() == ' ') return false;
    for (char c : name) {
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

bool write(const std::string& slotFolder, std::string_view name, Image picture) {
    std::string path = pathOf(slotFolder, name);
    if (path.empty() || picture.empty()) return false;
    files::encodeAndWriteInBackground(path,
                                      [picture = std::move(picture)] { return encodeJpeg(picture, jpegQuality); });
    return true;
}

std::optional<std::vector<std::uint8_t>> bytesOf(const std::string& slotFolder, std::string_view name) {
    if (!isPlainName(name)) return std::nullopt;
    std::string path = slotFolder + "/Photos/" + std::string(name) + ".png";
    if (!files::exists(path)) return std::nullopt;
    try {
        return files::readBytes(path);
    } catch (const Fault&) {
        return std::nullopt;
    }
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
