/*
 * Answers for a whole branch by walking from an object up to the root through the enabled groups
 * on the way.
 */
#include "engine/ui/Group.h"

#include "engine/scene/Registry.h"

namespace fm {

// Stops at the first group that fails the test; with no groups it is true.
template <class F> static bool allGroups(const Object& o, F&& test) {
    for (const Object* p = &o; p; p = p->parent())
        for (auto* g : p->getAll<UiGroup>())
            if (g->enabled() && !test(*g)) return false;
    return true;
}

float UiGroup::alphaOf(const Object& o) {
    float a = 1;
    // The comma yields true, so the walk goes on to the root.
    allGroups(o, [&](const UiGroup& g) { return a *= g.alpha, true; });
    return a;
}

bool UiGroup::interactableAt(const Object& o) {
    return allGroups(o, [](const UiGroup& g) { return g.interactable; });
}

bool UiGroup::raycastableAt(const Object& o) {
    return allGroups(o, [](const UiGroup& g) { return g.blocksRaycasts; });
}

REGISTER_BEHAVIOUR(UiGroup)

} // namespace fm
