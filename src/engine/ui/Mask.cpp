/*
 * Gives the object's UiRect to its two users, as a point test in the rectangle's own space and as
 * a world-space quad, both rounding corners through fitRadius().
 */
#include "engine/ui/Mask.h"

#include "engine/scene/Registry.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

#include <algorithm>

namespace fm {
bool Mask::contains(glm::vec2 world) const {
    auto* r = get<UiRect>();
    // With no rectangle there is nothing to clip against, so every point passes.
    if (!r) return true;
    return r->localBox().containsRounded(r->worldToLocal(world), cornerRadius);
}

UiQuad Mask::shape() const {
    UiQuad q;
    auto* r = get<UiRect>();
    if (!r) return q;
    auto c = r->worldCorners();
    q.corners = {glm::vec2(c[0]), glm::vec2(c[1]), glm::vec2(c[2]), glm::vec2(c[3])};
    q.size = {glm::distance(q.corners[1], q.corners[2]), glm::distance(q.corners[0], q.corners[1])};
    // The length of the transform's first column is its x scale: at scale 2 a fitted radius of 10
    // becomes 20.
    float pixelsPerUnit = glm::length(glm::vec2(object().localToWorld()[0]));
    q.radius = r->localBox().fitRadius(cornerRadius) * pixelsPerUnit;
    q.softness = 0;
    return q;
}

REGISTER_BEHAVIOUR(Mask)

} // namespace fm
