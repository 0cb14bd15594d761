#pragma once
// SaveLoad: the save manager: the save slots, saving and loading islands, and the loading screen that
// covers them.
namespace fm {

class SaveLoad {
public:
    /// Shows the save slots so the player can pick an island to load.
    static void openLoadWindow();
};

} // namespace fm
