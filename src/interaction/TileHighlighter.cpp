/*
 * Sizes, moves and hides the tile marker. checkIfHidden decides from the item whether the object
 * is active, the two Show methods swap the single square and the footprint, and lerpToTarget moves
 * the marker when called; onFrame itself runs only the height fade. While off is set, both
 * checkIfHidden and onFrame deactivate the object.
 */
#include "interaction/TileHighlighter.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/InventoryItem.h"

#include <algorithm>
#include <cmath>

namespace fm {

TileHighlighter* TileHighlighter::highlight = nullptr;

void TileHighlighter::onCreate() {}

void TileHighlighter::onDestroy() {
    // Cleared only if it still points here, so destroying an older marker leaves a newer one
    // registered.
    if (highlight == this) highlight = nullptr;
}

void TileHighlighter::checkIfHidden(const InventoryItem* item) {
    if (off) {
        hidden = true;
        object().setActive(false);
        return;
    }
    hidden = !item || item->consumeable || item->hideHighlighter;
    object().setActive(!hidden);
}

void TileHighlighter::ShowNormal() {
    if (mainHighlighter) mainHighlighter->setActive(true);
    for (auto* part : {&centreFill, &cornerTopR, &cornerTopL, &cornerBottomR, &cornerBottomL})
        if (*part) (*part)->setActive(false);
}

void TileHighlighter::ShowMultiTiled(int xSize, int ySize) {
    if (mainHighlighter) mainHighlighter->setActive(false);
    const float x = static_cast<float>(xSize), y = static_cast<float>(ySize);
    if (centreFill) {
        centreFill->setActive(true);
        centreFill->setLocalScale(vec3(x, 1, y));
    }
    const auto corner = [](Ref<Object>& mark, vec3 at) {
        if (!mark) return;
        mark->setActive(true);
        mark->setLocalPosition(at);
    };
    // The marks sit on the centres of the corner tiles: a 2 by 3 footprint puts them at x -1 and
    // 1, z -2 and 2.
    corner(cornerTopL, vec3(1 - x, 0.51f, y - 1));
    corner(cornerTopR, vec3(x - 1, 0.51f, y - 1));
    corner(cornerBottomL, vec3(1 - x, 0.51f, 1 - y));
    corner(cornerBottomR, vec3(x - 1, 0.51f, 1 - y));
}

void TileHighlighter::lerpToTarget(float delta) {
    const vec3 at = object().position();
    if (glm::length(target - at) > 6) {
        object().setPosition(target);
        return;
    }
    // The clamp keeps a slow frame from overshooting: 0.1 seconds gives 1.5, cut to 1, which lands
    // on the target.
    object().setPosition(at + (target - at) * std::clamp(delta * 15, 0.0f, 1.0f));
}

void TileHighlighter::fadeWithHeight(float delta) {
    if (!myChar) return;
    const bool level = std::abs(object().position().y - myChar->position().y) < 1.6f;
    const float step = std::clamp(delta * 8, 0.0f, 1.0f);
    if (level) {
        if (highlighterStrength >= 1.3f) highlighterStrength += (1 - highlighterStrength) * step;
        if (visibleContainer) visibleContainer->setActive(true);
    } else if (highlighterStrength >= 8) {
        if (visibleContainer) visibleContainer->setActive(false);
    } else {
        // Easing toward 10 lets the value pass 8: from 1 with a step of 0.2 it goes 2.8, 4.24 and
        // on to 8.11 at the seventh frame, and the next one hides the container.
        highlighterStrength += (10 - highlighterStrength) * step;
    }
}

void TileHighlighter::onFrame() {
    if (off) {
        object().setActive(false);
        return;
    }
    if (hidden) return;
    fadeWithHeight(Time::delta());
}

REGISTER_BEHAVIOUR(TileHighlighter)

} // namespace fm
