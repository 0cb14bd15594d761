#pragma once
// DeedManager: the town's building deeds: which sites are placed and what materials each still needs.
namespace fm {

class DeedManager {
public:
    /// True once every material the site at (x, y) asks for has been given.
    static bool checkIfDeedMaterialsComplete(int x, int y);
};

} // namespace fm
