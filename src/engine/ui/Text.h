#pragma once
// Text: a label. It lays out its (rich) text in its rectangle, wrapping by default, and draws it in
// ink unless told otherwise. Auto-size picks the largest size between minSize and maxSize that fits;
// maxVisible reveals text letter by letter without laying it out again.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace fm {

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.176f, 0.204f, 1}; }

    std::string text;
    float size = 24;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    bool autoSize = false;
    float minSize = 10, maxSize = 72;
    /// Characters drawn, counted after tags are removed; -1 draws all.
    int maxVisible = -1;
    /// Letters shake by up to this many canvas units, jumping `jitterRate` times a second (excited speech).
    float jitter = 0;
    float jitterRate = 12;
    FIELDS(color, raycastTarget, text, size, bold, align, valign, wrap, richText, lineSpacing, autoSize, minSize,
           maxSize, maxVisible, jitter, jitterRate)

    void setText(std::string value) { text = std::move(value); }
    /// Characters once tags are removed (letters, blanks, sprites, newlines).
    int parsedLength() const;
    /// Width of the longest line if nothing wrapped, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    /// The size actually used (differs from `size` under auto-size).
    float shownSize() const;
    const TextLayoutResult& layout() const;

    void draw(DrawList& list, float alpha) override;
    bool hit(glm::vec2 world) const override;

private:
    struct Key {
        std::string text;
        float size, lineSpacing, minSize, maxSize, scale;
        bool bold, wrap, rich, autoSize;
        TextAlign align;
        TextVAlign valign;
        glm::vec2 box;
        glm::vec4 color;
        bool operator==(const Key&) const = default;
    };
    Key key() const;
    TextStyle style(float atSize) const;
    mutable Key cachedKey_{};
    mutable TextLayoutResult cached_;
    mutable std::vector<RichChar> parsed_;
    mutable float shownSize_ = 0;
};

} // namespace fm
