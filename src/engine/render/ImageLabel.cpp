// Labels on pictures, from the small built-in pixel font: each character comes as axis-aligned quads.
#include "engine/render/Image.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <vector>

namespace fm {

int drawLabel(Image& image, int x, int y, const std::string& text, glm::u8vec4 colour, int scale) {
    // Matches the 16-byte vertex stb_easy_font writes: three floats, then four colour bytes.
    struct Vertex {
        float x, y, z;
        unsigned char c[4];
    };
    std::vector<Vertex> quads(text.size() * 70 + 16);
    // The font functions take a non-const char pointer.
    std::string copy = text;
    int count =
        stb_easy_font_print(0, 0, copy.data(), nullptr, quads.data(), static_cast<int>(quads.size() * sizeof(Vertex)));
    for (int q = 0; q < count; ++q) {
        // Four vertices make a quad; 0 and 2 are opposite corners, enough for an upright
        // rectangle.
        const Vertex* v = &quads[q * 4];
        int x0 = x + int(v[0].x * scale), y0 = y + int(v[0].y * scale);
        int x1 = x + int(v[2].x * scale), y1 = y + int(v[2].y * scale);
        // Clipping here keeps set() from failing on labels that cross the border.
        for (int j = std::max(y0, 0); j < std::min(y1, image.height); ++j)
            for (int i = std::max(x0, 0); i < std::min(x1, image.width); ++i) image.set(i, j, colour);
    }
    return stb_easy_font_width(copy.data()) * scale;
}

} // namespace fm
