#include "progression/licences/LicenceManager.h"

#include "engine/core/Fault.h"

namespace fm {

int LicenceManager::currentLevel(int) {
    notBuiltYet("licence levels held by the local player");
    return 0;
}

std::string LicenceManager::getLicenceName(int) {
    notBuiltYet("licence names");
    return {};
}

int LicenceManager::getCurrentMaxLevel(int) {
    notBuiltYet("the highest licence level open to the local player");
    return 0;
}

void LicenceManager::openLicenceWindow() { notBuiltYet("the licence window"); }

} // namespace fm
