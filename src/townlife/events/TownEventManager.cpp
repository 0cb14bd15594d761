#include "townlife/events/TownEventManager.h"

#include "engine/core/Fault.h"

namespace fm {

void TownEventManager::setUpTownEventForDate() { notBuiltYet("set up the town event of the date"); }

bool TownEventManager::checkEventDay(int, int, int) {
    notBuiltYet("tell whether a town event falls on a date");
    return false;
}

} // namespace fm
