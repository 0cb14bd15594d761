#pragma once
// Fonts: the interface's typeface (Quicksand) with Comfortaa behind it for Cyrillic and Motoya L
// Maruberi for Japanese, rasterised on demand into one shared glyph atlas. A letter comes from the
// first face that has it. Bold uses each family's bold face, or thickens the outline where a family
// has none. Everything here runs without a GL context; the renderer uploads the atlas when it changes.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

struct Glyph {
    /// Bitmap size and offset from the pen (x right, y up to the bitmap's top), in pixels.
    glm::vec2 size{0};
    glm::vec2 bearing{0};
    float advance = 0;
    /// Place in the atlas (0..1, v downward in rows).
    glm::vec2 uvMin{0}, uvMax{0};
};

struct LineMetrics {
    float ascender = 0;
    float descender = 0; // negative, below the baseline
    float height = 0;
};

class Fonts {
public:
    /// Opens the faces. When the main face is missing, returns false and sets error().
    static bool load();
    static bool loaded();
    static const std::string& error();
    /// Folders searched for the font files, before data/ui/fonts and the system's own (unless told not
    /// to look there); for tests and packaging. Takes effect at the next load.
    static void setSearchFolders(std::vector<std::string> folders, bool alsoSystem = true);
    /// Closes every face and empties the atlas.
    static void unload();

    /// A glyph at a pixel size (clamped to 4..256); rasterised into the atlas on first use.
    static const Glyph& glyph(char32_t code, int pixelSize, bool bold);
    /// How far a letter moves the pen, in pixels, without drawing it (for measuring).
    static float advance(char32_t code, int pixelSize, bool bold);
    static LineMetrics metrics(int pixelSize);
    /// True when some face has this letter.
    static bool hasGlyph(char32_t code);

    /// The atlas's edge in texels (it grows when one frame's letters need more than it holds).
    static int atlasSize();
    /// One byte of coverage per texel, rows top to bottom.
    static const std::vector<std::uint8_t>& atlasPixels();
    /// Bumped whenever texels change; when the atlas fills up it is cleared and glyphs drawn again.
    static std::uint64_t atlasVersion();

    /// Brackets the building of one frame's picture. endFrame is true when the atlas had to be cleared
    /// meanwhile: letters placed earlier in the frame then point at texels that are gone, and the frame
    /// must be drawn again (the second try finds room, growing the atlas if need be).
    static void beginFrame();
    static bool endFrame();
};

} // namespace fm
