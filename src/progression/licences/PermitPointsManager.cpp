#include "progression/licences/PermitPointsManager.h"

#include "engine/core/Fault.h"

namespace fm {

int PermitPointsManager::points() {
    notBuiltYet("the permit point balance");
    return 0;
}

} // namespace fm
