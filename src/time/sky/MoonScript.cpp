/*
 * Turns the date into a shadow offset and writes it to the environment's moonShadow when enabled,
 * at start and on each day change.
 */
#include "time/sky/MoonScript.h"

#include "engine/math/Maths.h"
#include "engine/render/Environment.h"
#include "engine/scene/Registry.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(MoonScript)

int MoonScript::entryForDay(int dayOfMonth) {
    if (dayOfMonth == 1 || dayOfMonth == 14) return -1;
    // Day 2 gives 0.43, entry 0; day 12 gives 2.55, entry 3; day 28 gives 5.96, entry 6.
    return math::roundHalfEven(static_cast<double>(dayOfMonth) / 4.7);
}

glm::vec2 MoonScript::shadowForDay(int dayOfMonth) const {
    if (dayOfMonth == 1) return fullMoon;
    if (dayOfMonth == 14) return noMoon;
    if (otherDays.empty()) return fullMoon;
    // The clamp keeps the index valid when the list is edited to be shorter.
    const int entry = std::clamp(entryForDay(dayOfMonth), 0, static_cast<int>(otherDays.size()) - 1);
    return otherDays[static_cast<std::size_t>(entry)];
}

void MoonScript::showPhase() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    // Weeks count from 1: day 3 of week 2 is 3 + 14 - 7 = 10.
    Environment::current().moonShadow = shadowForDay(world->day + 7 * world->week - 7);
}

void MoonScript::onEnable() { showPhase(); }

void MoonScript::onStart() {
    // The world exists by now; each new day brings the next shape.
    if (WorldManager* world = WorldManager::instance())
        world->changeDayEvent.subscribe(this, [this] {
            // The subscription outlives a disable, so a disabled moon skips the change and
            // onEnable catches up.
            if (isActiveAndEnabled()) showPhase();
        });
    showPhase();
}

} // namespace fm
