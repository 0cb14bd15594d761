#include "engine/core/Fault.h"
#include "world/grid/WorldManager.h"

namespace fm {

void WorldManager::nextDay() { notBuiltYet("draw tomorrow's mine seed and send the call that adds a day"); }

} // namespace fm
