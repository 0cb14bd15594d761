#pragma once
// Finding the view a pocket or chest slot is drawn by, for scenarios that press it with the pointer.
#include "engine/scene/Scene.h"
#include "items/window/SlotView.h"

#include <vector>

namespace fm::test {

/// The view showing `slot` among every object of the scene, or null when none shows it.
inline SlotView* viewOf(const InventorySlot& slot) {
    std::vector<SlotView*> views;
    for (Object* root : Scene::current().roots()) root->getAllInChildren(views);
    for (SlotView* v : views)
        if (v->slot == &slot) return v;
    return nullptr;
}

} // namespace fm::test
