/*
 * Keeps a shared list of the enabled menus, from which `menuBlur` takes the largest radius: 5 and
 * 8 give 8.
 */
#include "ui/windows/blurOnOpen.h"

#include "engine/scene/Registry.h"

#include <algorithm>
#include <vector>

namespace fm {

namespace {
std::vector<const blurOnOpen*>& shownMenus() {
    static std::vector<const blurOnOpen*> menus;
    return menus;
}
void forget(const blurOnOpen* menu) { std::erase(shownMenus(), menu); }
} // namespace

float blurOnOpen::menuBlur() {
    float radius = 0;
    for (const blurOnOpen* menu : shownMenus()) radius = std::max(radius, menu->blurOnMenu);
    return radius;
}

void blurOnOpen::onEnable() {
    // Dropping any earlier entry first keeps each menu listed once, however often it is enabled.
    forget(this);
    shownMenus().push_back(this);
}

void blurOnOpen::onDisable() { forget(this); }
void blurOnOpen::onDestroy() { forget(this); }

REGISTER_BEHAVIOUR(blurOnOpen)

} // namespace fm
