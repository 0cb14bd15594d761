#include "townlife/events/TownEventManager.h"

#include "engine/core/Fault.h"

namespace fm {

void TownEventManager::setUpTownEventForDate() { notBuiltYet("set up the town event of the date"); }

} // namespace fm
