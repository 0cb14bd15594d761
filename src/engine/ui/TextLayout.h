#pragma once
// Lays out parsed rich text in a box: words wrap at the box width, lines stack downward from the
// top, and each line is aligned. Positions are in canvas units with y up, relative to the box's top
// left corner. Letters are measured at the pixel size they will be drawn at (canvas units x scale),
// so what is measured is what is drawn.
#include "engine/ui/RichText.h"

#include <glm/glm.hpp>

#include <vector>

namespace fm {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24;
    bool bold = false;
    glm::vec4 color{0.196f, 0.176f, 0.204f, 1};
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;
    /// Pixels per canvas unit (the canvas's scale).
    float pixelScale = 1;
};

struct PlacedGlyph {
    /// Index among the parsed characters; drawing stops at the visible count.
    int index = 0;
    char32_t code = 0;
    int pixelSize = 0;
    bool bold = false;
    int sprite = -1;
    /// Quad corners relative to the box's top left, canvas units, y up.
    glm::vec2 min{0}, max{0};
    glm::vec4 color{1};
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    /// Where a caret stands before each parsed character, and after the last: x and the line's middle.
    std::vector<glm::vec2> carets;
    /// Size of the laid-out block, and the width of its longest line if nothing wrapped.
    glm::vec2 size{0};
    float preferredWidth = 0;
    int lineCount = 0;
    /// True when the block fits the box (height, and width when not wrapping).
    bool fits = true;
};

/// Lays out `text`; with `measureOnly` the result has sizes and lines but no glyphs (nothing is drawn
/// into the atlas), for trying sizes.
TextLayoutResult layoutText(const std::vector<RichChar>& text, const TextStyle& style, glm::vec2 box,
                            bool measureOnly = false);

} // namespace fm
