/*
 * Turns a name from data into an icon cell or a picture address, clearing both first so that an
 * old one never lingers beside the new.
 */
#include "ui/looks/Sprite.h"

#include "engine/ui/UiImage.h"

#include <charconv>

namespace fm {

bool setSprite(UiImage& image, std::string_view sprite) {
    constexpr std::string_view iconPrefix = "icon:";
    image.icon = -1;
    image.picture.clear();
    if (sprite.empty()) return false;
    if (sprite.starts_with(iconPrefix)) {
        const std::string_view number = sprite.substr(iconPrefix.size());
        int cell = -1;
        // A failed parse leaves cell at -1, so "icon:" returns false while "icon:12" gives cell
        // 12.
        std::from_chars(number.data(), number.data() + number.size(), cell);
        image.icon = cell;
        return cell >= 0;
    }
    image.picture = std::string(sprite);
    return true;
}

} // namespace fm
