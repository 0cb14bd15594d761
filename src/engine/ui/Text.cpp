/*
 * Keeps one cached layout per label and rebuilds it only when something that affects it has
 * changed. The size queries and draw() all go through layout(), which compares a fresh Key with
 * the cached one. Jitter and maxVisible are applied while drawing and are not in the Key, so
 * changing them costs no new layout.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Textures.h"

#include "engine/core/Time.h"

#include <cmath>
#include <cstdint>

namespace fm {

// A new field that alters the layout must be added here too, or the label keeps showing the old
// one. Colour belongs because each placed glyph stores its own.
Text::Key Text::key() const {
    auto* c = rect().canvas();
    float scale = c ? c->scaleFactor() : 1;
    return {text, size,     lineSpacing, minSize, maxSize, scale,         bold,
            wrap, richText, autoSize,    align,   valign,  rect().size(), color};
}

TextStyle Text::style(float atSize) const {
    TextStyle s;
    s.size = atSize;
    s.bold = bold;
    s.color = color;
    s.align = align;
    s.valign = valign;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    // Read from the cached key, so layout() must store the new key before it asks for a style.
    s.pixelScale = cachedKey_.scale;
    return s;
}

const TextLayoutResult& Text::layout() const {
    Key k = key();
    // shownSize_ starts at 0, so the first call cannot match by accident.
    if (k == cachedKey_ && shownSize_ > 0) return cached_;
    cachedKey_ = k;
    parsed_ = RichText::parse(text, richText);
    shownSize_ = size;
    if (autoSize) {
        // The largest size that fits, to a tenth of a unit.
        float lo = std::min(minSize, maxSize), hi = std::max(minSize, maxSize);
        // Trying the largest size first skips the search for text that has room. If no size fits,
        // lo stays at the minimum.
        if (layoutText(parsed_, style(hi), k.box, true).fits) lo = hi;
        // The default range 10 to 72 takes ten halvings to get under 0.1.
        for (int step = 0; step < 12 && hi - lo > 0.1f; ++step) {
            float mid = (lo + hi) / 2;
            (layoutText(parsed_, style(mid), k.box, true).fits ? lo : hi) = mid;
        }
        shownSize_ = lo;
    }
    cached_ = layoutText(parsed_, style(shownSize_), k.box);
    return cached_;
}

int Text::parsedLength() const {
    layout();
    return int(parsed_.size());
}

float Text::preferredWidth() const { return layout().preferredWidth; }
float Text::preferredHeight() const { return layout().size.y; }
float Text::shownSize() const {
    layout();
    return shownSize_;
}

namespace {
/// A steady pseudo-random offset in -1..1 for one letter at one moment; never the game's generator.
glm::vec2 shake(int index, std::int64_t moment) {
    // Hashing letter and moment gives the same offset for every frame within one moment, so
    // letters jump in steps instead of flickering.
    std::uint32_t h = std::uint32_t(index) * 2654435761u ^ std::uint32_t(moment) * 2246822519u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return {float(h & 0xffff) / 32767.5f - 1, float(h >> 16) / 32767.5f - 1};
}
} // namespace

void Text::draw(DrawList& list, float alpha) {
    const TextLayoutResult& r = layout();
    UiBox box = rect().localBox();
    glm::vec2 topLeft{box.min.x, box.max.y};
    auto moment = std::int64_t(Time::unscaledTime() * jitterRate);
    for (const PlacedGlyph& g : r.glyphs) {
        if (maxVisible >= 0 && g.index >= maxVisible) continue;
        glm::vec2 offset = jitter > 0 ? shake(g.index, moment) * jitter : glm::vec2(0);
        UiQuad q = quadFor({topLeft + g.min + offset, topLeft + g.max + offset});
        q.color = g.color * glm::vec4(1, 1, 1, alpha);
        if (g.sprite >= 0) {
            q.texture = TextureIcons;
            UiTextures::iconUv(g.sprite, q.uvMin, q.uvMax);
        } else {
            Glyph gl = Fonts::glyph(g.code, g.pixelSize, g.bold);
            q.texture = TextureGlyphs;
            q.coverageFromRed = true;
            // The v ends are swapped so that the quad's lower edge samples the glyph's larger v.
            q.uvMin = {gl.uvMin.x, gl.uvMax.y};
            q.uvMax = {gl.uvMax.x, gl.uvMin.y};
        }
        list.add(q);
    }
}

bool Text::hit(glm::vec2 world) const { return rect().containsWorld(world); }

REGISTER_BEHAVIOUR(Text)

} // namespace fm
