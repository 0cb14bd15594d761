#pragma once
// PhotoFiles: where a photo's picture lives and how it is named. Each photo is one file in the slot's
// "Photos" folder, "<name>.png", holding a JPEG (quality 75) whatever its ending says; readers tell the
// format by content. Names come from the game clock when the photo is taken. A name read back from a
// save is only trusted when it is a plain file name, so a damaged or crafted record cannot reach files
// outside "Photos". Pictures are never deleted: leaving the album keeps the file.
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fm::photofiles {

constexpr int jpegQuality = 75;

/// The clock's year, month, week, day, hour and minute as plain numbers joined by "." ("2.3.1.5.14.7").
/// When `taken` says that name is in use, "-2", "-3", ... is added until it is free, so a second photo
/// in the same game minute keeps the first one's file.
std::string nameFromClock(int year, int month, int week, int day, int hour, int minute,
                          const std::function<bool(const std::string&)>& taken);
/// A name that can only mean a file directly inside "Photos": letters, digits, ".", "-", "_" and
/// spaces, not starting with "." and at most 120 characters.
bool isPlainName(std::string_view name);
/// The slot's "Photos" folder, made when missing (logging "Creating subdirectory").
std::string folder(const std::string& slotFolder);
/// slot + "/Photos/" + name + ".png"; empty for a name that is not plain.
std::string pathOf(const std::string& slotFolder, std::string_view name);
/// Queues the picture to be encoded and written on the file worker, so the shot does not hold up its
/// frame. False (nothing written) for a name that is not plain or an empty picture.
bool write(const std::string& slotFolder, std::string_view name, Image picture);
/// The whole file as stored, for sending to another player; none when missing or the name is not plain.
std::optional<std::vector<std::uint8_t>> bytesOf(const std::string& slotFolder, std::string_view name);
/// The width and height a JPEG's or PNG's header gives, read without decoding it; none for any other
/// bytes, which no photo is.
std::optional<glm::ivec2> sizeOf(std::span<const std::uint8_t> bytes);
/// The picture of a photo; none when its file is missing, its name is not plain or its bytes are no
/// picture (the album then shows an empty frame).
std::optional<Image> load(const std::string& slotFolder, std::string_view name);

} // namespace fm::photofiles
