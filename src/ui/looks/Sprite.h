#pragma once
// A picture named in data for an interface image: "icon:N" is cell N of the icon sheet, anything else
// an image address; empty is no picture.
#include <string_view>

namespace fm {

class UiImage;

/// Puts the named picture into the image; false when the name is empty.
bool setSprite(UiImage& image, std::string_view sprite);

} // namespace fm
