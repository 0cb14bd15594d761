#include "townlife/events/TownEventManager.h"

#include "engine/core/Fault.h"

namespace fm {

void TownEventManager::setUpTownEventForDate() { notBuiltYet("set up the town event of the date"); }

bool TownEventManager::checkEventDay(int, int, int) {
    notBuiltYet("tell whether a town event falls on a date");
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
