#include "townlife/events/TownEventManager.h"

#include "engine/core/Fault.h"

namespace fm {

void TownEventManager::setUpTownEventForDate() { notBuiltYet("set up the town event of the date"); }

bool TownEventManager::checkEventDay(int, int, int) {
    notBuiltYet("tell whether a town event falls on a date");
    return false;
}

TownEventManager::TownEvent TownEventManager::checkEventForToday(int) {
    notBuiltYet("tell which festival falls on a day of this month");
    return TownEvent::None;
}

std::string TownEventManager::getEventName(TownEvent) {
    notBuiltYet("name a festival");
    return {};
}

bool TownEventManager::IsJohnsAnniversary(int) {
    notBuiltYet("tell whether a day is the general store's anniversary");
    return false;
}

int TownEventManager::snag() {
    notBuiltYet("the island day's snack item");
    return -1;
}

int TownEventManager::kiteKit() {
    notBuiltYet("the sky festival's kite kit item");
    return -1;
}

TownEventManager::TownEvent TownEventManager::townEventOn() {
    notBuiltYet("tell which town event is on today");
    return TownEvent::None;
}

} // namespace fm
