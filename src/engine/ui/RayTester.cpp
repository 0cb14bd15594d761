#include "engine/ui/RayTester.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/Mask.h"

#include <algorithm>

namespace fm {
namespace {

/// Walks the tree in drawing order, collecting graphics under the point that masks do not hide.
void collect(Object& o, glm::vec2 point, std::vector<UiHit>& out, int& depth) {
    if (!o.activeSelf()) return;
    if (!UiGroup::raycastableAt(o) && o.get<UiGroup>()) return;
    if (auto* m = o.get<Mask>(); m && m->enabled() && !m->contains(point)) return;
    for (auto* g : o.getAll<Graphic>()) {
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
