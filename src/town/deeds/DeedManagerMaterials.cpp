#include "engine/core/Fault.h"
#include "town/deeds/DeedManager.h"

namespace fm {

bool DeedManager::checkIfDeedMaterialsComplete(int, int) {
    notBuiltYet("tell whether a building site has all its materials");
    return false;
}

} // namespace fm
