/*
 * Turns parsed characters into placed glyphs and caret positions in three passes. measure() gives
 * each character a size, an advance and a break flag; breakLines() groups them into index ranges;
 * layoutText() walks those ranges from the top down, placing glyphs. Indices are those of the
 * parsed text throughout, so PlacedGlyph::index and the carets can be matched to characters.
 * Measured entries point into the caller's text, which must outlive the call.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace fm {
namespace {

/// One measured character before lines are known.
struct Measured {
    const RichChar* source;
    float size;      // canvas units
    int pixelSize;   // drawn size
    float advance;   // canvas units
    bool breakAfter; // a line may break after it
};

// An absolute size on the character wins over its relative scale.
float sizeOf(const RichChar& c, const TextStyle& style) { return c.size > 0 ? c.size : style.size * c.scale; }

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
/// East Asian text breaks between any two letters, its punctuation included.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x3000 && c <= 0x30ff) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xff01 && c <= 0xff60);
}
/// Marks that close a phrase never begin a line: the break before them moves back one letter.
bool neverStartsLine(char32_t c) {
    static constexpr std::u32string_view marks = U"\u3001\u3002\uff0c\uff0e\uff01\uff1f\uff09\u300d\u300f\u3011"
                                                 U"\u3009\u300b\u30fc\u3063\u30c3\u3083\u30e3\u3085\u30e5"
                                                 U"\u3087\u30e7\u2026,.!?;:)";
    return marks.find(c) != std::u32string_view::npos;
}

std::vector<Measured> measure(const std::vector<RichChar>& text, const TextStyle& style) {
    std::vector<Measured> out;
    out.reserve(text.size());
    for (auto& c : text) {
        float size = sizeOf(c, style);
        // Glyph sizes are whole pixels, at least 1. Size 15 at scale 1.5 is 22.5, drawn at 23; the
        // advance is measured at 23 and divided by 1.5, so spacing follows the drawn letters.
        int px = std::max(1, int(std::lround(size * style.pixelScale)));
        float advance = 0;
        if (c.sprite >= 0)
            advance = size * 1.15f;
        else if (c.code == '\t')
            advance = size * 2;
        else if (c.code != '\n')
            advance = Fonts::advance(c.code, px, c.bold || style.bold) / style.pixelScale;
        out.push_back({&c, size, px, advance, isBlank(c.code) || breaksAnywhere(c.code) || c.code == '-'});
        // Takes back the break allowed after the previous character, so a closing mark moves to
        // the next line together with the letter before it.
        if (out.size() > 1 && neverStartsLine(c.code)) out[out.size() - 2].breakAfter = false;
    }
    return out;
}

struct Line {
    std::size_t first = 0, end = 0; // [first, end) of the measured characters
    float width = 0;
    float maxSize = 0;
};

/// Breaks at the last break point that keeps the line within `width`, or mid-word when a word alone is longer;
/// `brokeWord` (when given) tells whether that happened.
std::vector<Line> breakLines(const std::vector<Measured>& m, float width, bool wrap, float baseSize,
                             bool* brokeWord = nullptr) {
    std::vector<Line> lines;
    Line line;
    std::size_t lastBreak = 0;
    float widthAtBreak = 0;
    // Closes the current line at `end` and starts the next one there, resetting the break point. A
    // blank in last place adds no width, so it does not shift centred or right-aligned text.
    auto finish = [&](std::size_t end) {
        line.end = end;
        line.width = 0;
        line.maxSize = 0;
        for (std::size_t k = line.first; k < end; ++k) {
            line.maxSize = std::max(line.maxSize, m[k].size);
            if (!(k + 1 == end && isBlank(m[k].source->code))) line.width += m[k].advance;
        }
        // An empty line still needs a height, so it takes the base size.
        if (line.maxSize == 0) line.maxSize = baseSize;
        lines.push_back(line);
        line = Line{end};
        lastBreak = end;
        widthAtBreak = 0;
    };
    float x = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m[i].source->code == '\n') {
            finish(i);
            // The newline itself belongs to neither line.
            line.first = lastBreak = i + 1;
            x = 0;
            continue;
        }
        bool blank = isBlank(m[i].source->code);
        // Blanks never start a wrap, so a space may hang over the edge. Requiring i > line.first
        // puts at least one character on each wrapped line, even in a box narrower than a letter.
        // The 0.01 absorbs float rounding.
        if (wrap && !blank && x + m[i].advance > width + 0.01f && i > line.first) {
            std::size_t at = lastBreak > line.first ? lastBreak : i;
            if (at == i && brokeWord) *brokeWord = true;
            // Letters after the break move down and keep their width. With advances of 10 and
            // width 50, "abc defg" overflows at e: x is 50, the break after the space was at 40,
            // so d carries 10 onto the new line.
            float carried = at < i ? x - widthAtBreak : 0;
            finish(at);
            x = carried;
        }
        x += m[i].advance;
        if (m[i].breakAfter) {
            lastBreak = i + 1;
            widthAtBreak = x;
        }
    }
    // Also runs for empty text, so there is at least one line.
    finish(m.size());
    return lines;
}

// Space is negative when the content is larger than the box; centred content then sticks out
// equally on both sides.
float alignOffset(TextAlign a, float space) {
    return a == TextAlign::Left ? 0 : a == TextAlign::Center ? space / 2 : space;
}

} // namespace

TextLayoutResult layoutText(const std::vector<RichChar>& text, const TextStyle& style, glm::vec2 box,
                            bool measureOnly) {
    TextLayoutResult r;
    auto measured = measure(text, style);
    bool brokeWord = false;
    auto lines = breakLines(measured, box.x, style.wrap, style.size, &brokeWord);
    auto unwrapped = breakLines(measured, 0, false, style.size);
    for (auto& l : unwrapped) r.preferredWidth = std::max(r.preferredWidth, l.width);

    float totalHeight = 0;
    for (auto& l : lines) totalHeight += l.maxSize * 1.25f * style.lineSpacing;
    r.size = {0, totalHeight};
    r.lineCount = int(lines.size());
    float top = style.valign == TextVAlign::Top ? 0 : -alignOffset(TextAlign(int(style.valign)), box.y - totalHeight);

    float penY = top;
    // These defaults remain only when measuring; otherwise the loop below overwrites each of them.
    r.carets.assign(text.size() + 1, glm::vec2(alignOffset(style.align, box.x), top - style.size * 0.625f));
    for (auto& l : lines) {
        if (measureOnly) {
            r.size.x = std::max(r.size.x, l.width);
            continue;
        }
        float lineHeight = l.maxSize * 1.25f * style.lineSpacing;
        LineMetrics lm = Fonts::metrics(std::max(1, int(std::lround(l.maxSize * style.pixelScale))));
        // Centres the font's height in the line. With a line of 30, ascender 20 and descender -5
        // at scale 1, the spare 5 is split in two and the baseline lies 22.5 below penY.
        float baseline =
            penY - (lineHeight - (lm.ascender - lm.descender) / style.pixelScale) / 2 - lm.ascender / style.pixelScale;
        float x = alignOffset(style.align, box.x - l.width);
        r.size.x = std::max(r.size.x, l.width);
        float middle = penY - lineHeight / 2;
        for (std::size_t k = l.first; k < l.end; ++k) {
            const Measured& m = measured[k];
            const RichChar& c = *m.source;
            r.carets[k] = {x, middle};
            PlacedGlyph g;
            g.index = int(k);
            g.code = c.code;
            g.pixelSize = m.pixelSize;
            g.bold = c.bold || style.bold;
            g.sprite = c.sprite;
            // An alpha of 0 means the character has no colour of its own; otherwise its alpha is
            // multiplied by the style's.
            g.color = c.color.w > 0 ? glm::vec4(glm::vec3(c.color), c.color.w * style.color.w) : style.color;
            if (c.sprite >= 0) {
                float s = m.size * 1.1f;
                g.min = {x + (m.advance - s) / 2, baseline - m.size * 0.2f};
                g.max = g.min + glm::vec2(s);
                // White keeps the sprite's own colours; only the label's alpha applies.
                g.color = {1, 1, 1, style.color.w};
                r.glyphs.push_back(g);
            } else if (!isBlank(c.code)) {
                Glyph gl = Fonts::glyph(c.code, m.pixelSize, g.bold);
                // A glyph with nothing to draw is skipped but still advances the pen below.
                if (gl.size.x > 0) {
                    glm::vec2 origin{x + gl.bearing.x / style.pixelScale, baseline + gl.bearing.y / style.pixelScale};
                    g.min = {origin.x, origin.y - gl.size.y / style.pixelScale};
                    g.max = {origin.x + gl.size.x / style.pixelScale, origin.y};
                    r.glyphs.push_back(g);
                }
            }
            x += m.advance;
        }
        // At a newline or the end of the text this caret stays. At a wrap, the next line's first
        // character has the same index and moves it to that line's start.
        r.carets[l.end] = {x, middle};
        penY -= lineHeight;
    }
    // A word cut in two does not count as fitting, so that sizing to fit shrinks a long word onto its line.
    r.fits = totalHeight <= box.y + 0.01f && !brokeWord && (style.wrap || r.preferredWidth <= box.x + 0.01f);
    return r;
}

} // namespace fm
