#pragma once
// LicenceManager: the player's licences and their levels, bought with permit points.
#include <string>

namespace fm {

class LicenceManager {
public:
    /// The local player's current level of a licence type; 0 when not held.
    static int currentLevel(int licenceType);
    /// The shown name of a licence type.
    static std::string getLicenceName(int licenceType);
    /// The highest level of a licence the local player may hold now (skill-gated licences follow the skill).
    static int getCurrentMaxLevel(int licenceType);
    /// Opens the licence window on the local player's licences.
    static void openLicenceWindow();
};

} // namespace fm
