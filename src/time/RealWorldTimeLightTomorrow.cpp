// Tomorrow's date, read from the island's calendar: seven days a week, four weeks a month, four months a year.
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

namespace fm {

int RealWorldTimeLight::getTomorrowsDay() {
    const auto* world = WorldManager::instance();
    if (!world) return 1;
    return world->day + 1 > 7 ? 1 : world->day + 1;
}

int RealWorldTimeLight::getTomorrowsWeek() {
    const auto* world = WorldManager::instance();
    if (!world) return 1;
    if (world->day + 1 <= 7) return world->week;
    return world->week + 1 > 4 ? 1 : world->week + 1;
}

int RealWorldTimeLight::getTomorrowsMonth() {
    const auto* world = WorldManager::instance();
    if (!world) return 1;
    const bool lastDayOfMonth = world->day >= 7 && world->week >= 4;
    return lastDayOfMonth ? world->month % 4 + 1 : world->month;
}

} // namespace fm
