// Tomorrow's date, read from the island's calendar: seven days a week, four weeks a month, four months a year.
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

namespace fm {

int RealWorldTimeLight::getTomorrowsMonth() {
    const auto* world = WorldManager::instance();
    if (!world) return 1;
    const bool lastDayOfMonth = world->day >= 7 && world->week >= 4;
    return lastDayOfMonth ? world->month % 4 + 1 : world->month;
}

} // namespace fm
