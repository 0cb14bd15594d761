#pragma once
// LicenceManager: the player's licences and their levels, bought with permit points.
namespace fm {

class LicenceManager {
public:
    /// The local player's current level of a licence type; 0 when not held.
    static int currentLevel(int licenceType);
};

} // namespace fm
