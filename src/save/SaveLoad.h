#pragma once
// SaveLoad: the save manager: the save slots, saving and loading islands, and the loading screen that
// covers them.
namespace fm {

class SaveLoad {
public:
    /// Shows the save slots so the player can pick an island to load.
    static void openLoadWindow();
    /// A save is being written; quitting waits for it.
    static bool savingInProgress();
    /// Saves, then ends the app.
    static void quitGame();
    /// Saves, then leaves the island for the title menu.
    static void returnToMenu();

    // --- Records loaded when network play starts (host: the world's; every peer: its own).
    static void loadVehicles();
    static void loadBulletinBoard();
    static void loadDropsAndCarriedObjects();
    static void loadMapMarkersAndWeather();
    static void loadPrivateStash();
    static void loadPhotosAsClient();
    /// A joining client reads the personal records of the slot it joins with.
    static void LoadInvForMultiplayer();
    /// Saves the local player's records before this peer leaves a game.
    static void savePlayerBeforeLeaving();
};

} // namespace fm
