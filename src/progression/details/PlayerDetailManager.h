#pragma once
// PlayerDetailManager: the journal page of the local player's details, skills and licences.
namespace fm {

class PlayerDetailManager {
public:
    static void openTab();
    static void closeTab();
};

} // namespace fm
