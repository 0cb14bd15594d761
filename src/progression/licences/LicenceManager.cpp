#include "progression/licences/LicenceManager.h"

#include "engine/core/Fault.h"

namespace fm {

int LicenceManager::currentLevel(int) {
    notBuiltYet("licence levels held by the local player");
    return 0;
}

} // namespace fm
