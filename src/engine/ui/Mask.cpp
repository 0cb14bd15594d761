#include "engine/ui/Mask.h"

#include "engine/scene/Registry.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

#include <algorithm>

namespace fm {
namespace {
float radiusIn(const UiRect& r, float cornerRadius) {
    glm::vec2 size = r.size();
    float most = std::min(std::abs(size.x), std::abs(size.y)) / 2;
    return cornerRadius < 0 ? most : std::min(cornerRadius, most);
}
} // namespace

bool Mask::contains(glm::vec2 world) const {
    auto* r = get<UiRect>();
    if (!r) return true;
    glm::vec2 p = r->worldToLocal(world);
    UiBox box = r->localBox();
    if (!box.contains(p)) return false;
    float rad = radiusIn(*r, cornerRadius);
    glm::vec2 q = glm::abs(p - box.center()) - (box.size() * 0.5f - glm::vec2(rad));
    return glm::length(glm::max(q, glm::vec2(0))) <= rad;
}

UiQuad Mask::shape() const {
    UiQuad q;
    auto* r = get<UiRect>();
    if (!r) return q;
    auto c = r->worldCorners();
    q.corners = {glm::vec2(c[0]), glm::vec2(c[1]), glm::vec2(c[2]), glm::vec2(c[3])};
    q.size = {glm::distance(q.corners[1], q.corners[2]), glm::distance(q.corners[0], q.corners[1])};
    float pixelsPerUnit = glm::length(glm::vec2(object().localToWorld()[0]));
    q.radius = radiusIn(*r, cornerRadius) * pixelsPerUnit;
    q.softness = 0;
    return q;
}

REGISTER_BEHAVIOUR(Mask)

} // namespace fm
