#include "engine/ui/RayTester.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/Mask.h"

#include <algorithm>

namespace fm {
namespace {

/// Whether none of the object's own enabled groups blocks rays.
bool ownGroupsLetThrough(const Object& o) {
    for (const auto& b : o.behaviours())
        if (auto* g = dynamic_cast<const UiGroup*>(b.get()); g && g->alive() && g->enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

/// Walks the tree in drawing order, collecting graphics under the point that masks do not hide. The
/// walk starts at an object whose groups up to the root all let rays through and stops below any
/// group that blocks them, so every object it reaches has only open groups above it: its own groups
/// alone decide, and the walk up the parents for each object is not needed.
void collect(Object& o, glm::vec2 point, std::vector<UiHit>& out, int& depth) {
    if (!o.activeSelf()) return;
    if (!ownGroupsLetThrough(o)) return;
    if (auto* m = o.get<Mask>(); m && m->enabled() && !m->contains(point)) return;
    for (const auto& b : o.behaviours()) {
        auto* g = dynamic_cast<Graphic*>(b.get());
        if (!g || !g->alive()) continue;
        ++depth;
        if (g->enabled() && g->raycastTarget && g->hit(point)) out.push_back({&o, g, depth});
    }
    for (Object* c : o.children()) collect(*c, point, out, depth);
}

} // namespace

void UiRayTester::test(glm::vec2 point, std::vector<UiHit>& hits) const {
    std::vector<UiHit> mine;
    int depth = 0;
    if (!UiGroup::raycastableAt(object())) return;
    collect(object(), point, mine, depth);
    std::reverse(mine.begin(), mine.end());
    hits.insert(hits.end(), mine.begin(), mine.end());
}

REGISTER_BEHAVIOUR(UiRayTester)

} // namespace fm
