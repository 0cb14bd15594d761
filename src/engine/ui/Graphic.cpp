/*
 * Ties a graphic to the rectangle on its object, both for pointer hits and for placing its quad.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fault.h"
#include "engine/ui/Rect.h"

namespace fm {

UiRect& Graphic::rect() const {
    auto* r = get<UiRect>();
    if (!r) fail("interface element '{}' has a {} but no UiRect", object().name, typeName());
    return *r;
}

bool Graphic::hit(glm::vec2 world) const { return rect().containsWorld(world); }

UiQuad Graphic::quadFor(const UiBox& box) const {
    const glm::mat4& m = object().localToWorld();
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0, 1)); };
    UiQuad q;
    // Starts at the box's minimum corner and goes along y first, so corners 1 to 2 span the width
    // and 0 to 1 the height.
    q.corners = {at(box.min.x, box.min.y), at(box.min.x, box.max.y), at(box.max.x, box.max.y),
                 at(box.max.x, box.min.y)};
    // The shader's rounding and softening work in pixels: measure the box as drawn.
    q.size = {glm::distance(q.corners[1], q.corners[2]), glm::distance(q.corners[0], q.corners[1])};
    return q;
}

} // namespace fm
