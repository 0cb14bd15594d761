#pragma once
// SaveLoad: the save manager of the main scene. Every save lives in a numbered slot, a folder "Slot0"
// .. "Slot99" in the persistent folder. The manager keeps the current slot, finds a free one for a new
// island, tells which format a slot holds, deletes slots, and owns the two ways out of a game (back to
// the title, quitting), which wait while a save is being written. Writing and reading the current
// format is `newFileSaver`'s (SaveAndLoad); older slots of one file per record are read here
// (SaveLoadOlder.cpp) and converted by the next save.
#include "engine/scene/Behaviour.h"
#include "save/SaveAndLoad.h"
#include "ui/loading/LoadingScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace fm {

class Vehicle;

class SaveLoad : public Behaviour {
public:
    static constexpr int slotCount = 100;
    static SaveLoad* saveOrLoad;

    /// The slot every path is built from. Starts at 1.
    int saveSlotToLoad = 1;
    /// A save of either format is being written.
    bool isSaving = false;
    /// The slot being played was loaded, or is being joined with, in the current format.
    bool loadingNewSaveFormat = false;
    /// The last slot load finished (the world and this peer's records are in place).
    bool loadingComplete = false;
    std::shared_ptr<SaveAndLoad> newFileSaver = std::make_shared<SaveAndLoad>();
    /// The loading screen that covers a load (authored).
    Ref<LoadingScreen> loadingScreen;
    /// The carryable templates by number: a carryable's prefabId and a saved one index this table.
    std::vector<std::string> carryablePrefabs;
    /// The vehicle templates by kind: a vehicle's saveId and a saved vehicle's kind index this table.
    std::vector<std::string> vehiclePrefabs;
    FIELDS(loadingScreen, carryablePrefabs, vehiclePrefabs)

    /// The host's vehicles that belong in the save; each listed vehicle adds itself when enabled. An
    /// entry may have gone since; every walk skips those.
    std::vector<Ref<Vehicle>> vehiclesToSave;

    // --- Slots.
    std::string saveSlot() const { return slotFolder(saveSlotToLoad); }
    static std::string slotFolder(int slot);
    int currentSaveSlotNo() const { return saveSlotToLoad; }
    void setSlotToLoad(int slotId);
    /// Makes the lowest slot whose folder does not exist current; false (and nothing changed) when all
    /// 100 are taken.
    bool findAFreeSlotForNewSave();
    /// Any slot folder exists.
    static bool isASaveSlot();
    /// A new island: takes a free slot and forgets the last one read. False, with a notice to the player,
    /// when every slot is taken.
    bool startNewIsland();
    /// Deletes a slot's folder with everything in it, and makes it current.
    void DeleteSave(int saveSlotToDelete);
    /// Deletes the older per-record files of the current slot and its "Chests" folder.
    void DeleteOldSaveFiles();
    void DeleteOldFilesAndBackUps(const std::string& fileName);
    /// The current slot holds an older player record.
    bool DoesInvSaveExist() const;
    /// The slot holds an older-format save (a player record of one file per record, or its map file).
    static bool isOlderSlot(int slot);

    // --- The older format (SaveLoadOlder.cpp): read when a slot lacks its current files.
    /// The older slot's player record, for its slot button; none when it has none that reads.
    std::optional<PlayerInv> getSaveDetailsForFileButton(int slotToCheck);
    std::optional<DateSave> getSaveDateDetailsForButton(int slotToCheck);
    /// Reads an older slot whole into a loaded save (the map from "savefile.dat"); throws a Fault with
    /// a message for the player when it cannot be read.
    LoadedSave readOlderSlot(int slot);
    /// Copies a file over its backup; a failure is only logged.
    void makeABackUp(const std::string& fileName, const std::string& backupName);
    /// Writes the older per-record files of a save just committed: the version file, every record of
    /// the player file as "<key>.es3" (the player, date and drops also as ".dat"), the map as
    /// "savefile.dat" and the containers' own files. False when a file could not be written (the
    /// committed save stands).
    bool writeOlderFiles(int slot, const KeyValueFile& player, const std::vector<std::uint8_t>* map, bool isServer);
    /// The version file's two bytes, and the number read back from them (-1 for a short file).
    static std::vector<std::uint8_t> versionFileBytes(int versionNumber);
    static int readVersionFile(const std::vector<std::uint8_t>& bytes);

    // --- The ways out of a game and the callers elsewhere in the game.
    static void openLoadWindow();
    static bool savingInProgress();
    /// Quits the app once no save is running; refused (with the can't-press sound) while one is.
    static void quitGame();
    /// Back to the title: the host stops hosting, a client first saves its own records.
    static void returnToMenu();
    /// The pause menu's save button: this peer's records (and the world on the host), with a portrait.
    static void saveFromPauseMenu();

    // Records applied once network play starts.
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

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;
    void onAppPause(bool paused) override;

private:
    /// The records of other managers that the save stores for them (WorldRecords.cpp).
    static void registerWorldRecords();
    Routine returnToMenuRoutine();
    /// Set once the way back to the title has begun; this object goes with the island's scene, so a
    /// press while the title still loads starts nothing again.
    bool leaving_ = false;
};

} // namespace fm
