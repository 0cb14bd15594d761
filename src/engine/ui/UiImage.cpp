/*
 * Turns an image's settings into at most two quads for the draw list: an optional shadow, then the
 * picture or panel over it. Boxes stay in the rectangle's local units, while radius and softness
 * are handed over in pixels. onFrame advances the scroll offset that draw adds to the uv, and hit
 * testing uses the same rounded outline as drawing.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Textures.h"

#include <algorithm>
#include <cmath>

namespace fm {

// The first source that is set wins. draw() tests the icon the same way, so the sheet's slot and a
// cell's uv go together.
int UiImage::textureSlot() const {
    if (icon >= 0) return TextureIcons;
    if (!picture.empty()) return UiTextures::forAddress(picture);
    if (renderTarget) return UiTextures::forRenderTarget(renderTarget);
    if (texture) return UiTextures::forTexture(texture);
    return TextureWhite;
}

float UiImage::effectiveRadius() const { return rect().localBox().fitRadius(cornerRadius); }

void UiImage::onFrame() {
    if (uvScroll == glm::vec2(0)) return;
    // Unscaled, so that water keeps moving on a paused screen; wrapped to keep precision.
    scrolled_ = glm::fract(scrolled_ + uvScroll * Time::unscaledDelta());
}

void UiImage::draw(DrawList& list, float alpha) {
    UiBox box = rect().localBox();
    // The length of the transformed x axis is the scale: at 1.5, a radius of 12 units becomes 18
    // pixels.
    float pixelsPerUnit = glm::length(glm::vec2(object().localToWorld()[0]));
    float radius = effectiveRadius() * pixelsPerUnit;
    if (shadow && shadowColor.w > 0) {
        // The shadow's quad reaches twice its softness beyond the panel; the shader fades it across that.
        glm::vec2 reach(2 * shadowSoftness);
        UiBox s{box.min + shadowOffset - reach, box.max + shadowOffset + reach};
        UiQuad q = quadFor(s);
        // The shadow fades with the panel: shadow alpha 0.28 on a half-transparent panel at full
        // group alpha gives 0.14.
        q.color = shadowColor * glm::vec4(1, 1, 1, alpha * color.w);
        q.radius = radius + shadowSoftness * pixelsPerUnit;
        q.softness = shadowSoftness * pixelsPerUnit;
        list.add(q);
    }
    UiQuad q = quadFor(box);
    if (preserveAspect && icon >= 0) {
        float side = std::min(box.size().x, box.size().y);
        // Icons are fitted as a centred square: a 60 by 40 box gives a 40 by 40 quad.
        q = quadFor({box.center() - glm::vec2(side / 2), box.center() + glm::vec2(side / 2)});
    }
    q.color = color * glm::vec4(1, 1, 1, alpha);
    q.texture = textureSlot();
    q.radius = radius;
    q.softness = radius > 0 ? 0.75f : 0;
    if (icon >= 0) {
        UiTextures::iconUv(icon, q.uvMin, q.uvMax);
    } else {
        // Shifting both corners by the same offset moves the picture without stretching it.
        q.uvMin = glm::vec2(uvRect.x, uvRect.y) + scrolled_;
        q.uvMax = q.uvMin + glm::vec2(uvRect.z, uvRect.w);
    }
    q.fill = fillMethod;
    q.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    q.fillOrigin = fillOrigin;
    q.clockwise = fillClockwise;
    if (fillMethod != FillMethod::None && q.fillAmount <= 0) return;
    list.add(q);
}

bool UiImage::hit(glm::vec2 world) const {
    return rect().localBox().containsRounded(rect().worldToLocal(world), cornerRadius);
}

REGISTER_BEHAVIOUR(UiImage)

} // namespace fm
