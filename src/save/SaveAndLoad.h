#pragma once
// SaveAndLoad: writes and reads a slot in the current format. "Player.es3" holds every record of the
// player and, on the host, of the world, by key; "Container.es3" the host's containers; "MapSave.dat"
// the island's seed and changed chunks (MapDeltaFile.h). The three are committed as one set
// (engine/storage/FileSet.h): after a kill or a full disk the slot holds the whole previous save or
// the whole new one, and a damaged file falls back to the previous set. A save whose record fails, that
// is skipped (the host is in the mine or on the visiting island) or whose level changes while it is
// spread over frames writes nothing at all.
//
// Saves start from the autosave clock (every 15 s, spread over frames), the app being paused (at once,
// map file included), the pause menu's button, a client leaving, and the day change. None starts before
// this peer's own records were loaded, so an early save never stores empty lists over a slot.
#include "engine/scene/Routine.h"
#include "engine/storage/KeyValueFile.h"
#include "save/MapDeltaFile.h"
#include "save/SaveRecordRegistry.h"
#include "save/SaveRecords.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace fm {

/// A slot read whole and checked, before anything of it is applied.
struct LoadedSave {
    int slot = -1;
    std::unique_ptr<KeyValueFile> player, container;
    std::optional<MapDelta> map;
    PlayerInv inv;
    std::optional<DateSave> date;
    /// The current files were damaged; the previous save was read.
    bool fromBackup = false;
    /// Read from the older per-record files.
    bool older = false;
};

class SaveAndLoad {
public:
    static constexpr const char* saveFilename = "/Player.es3";
    static constexpr const char* chestSaveFile = "/Container.es3";
    static constexpr const char* mapSaveName = "/MapSave.dat";
    static constexpr const char* portraitName = "/SaveIcon.png";
    static constexpr double autosaveSeconds = 15;

    enum class Result { None, Written, Skipped, Failed, Abandoned };

    bool savedSucessfully = true;
    /// Seconds since start at which the next autosave is due.
    double nextSaveTime = 0;
    static bool bInAutoSave;
    /// This peer's records are in place (a loaded slot, a new island, a joined character): saves may run.
    bool recordsLoaded = false;
    /// The outcome of the last save, and why it failed.
    Result lastResult = Result::None;
    /// Saves committed since start (any trigger).
    std::uint64_t savesWritten = 0;
    std::string lastFailure;
    /// The slot read last; records applied later (once hosting starts) read it.
    std::optional<LoadedSave> loaded;
    /// Why the last load failed, for the player; empty after a load that worked.
    std::string lastLoadError;

    // --- Slots.
    static std::string GetSaveSlotDirectory();
    static std::string GetSaveSlotDirectoryWithId(int id);
    /// The current slot has its player file and its map file.
    static bool CheckIfNewSaveAvaliable();
    static bool CheckIfNewSaveAvaliableWithId(int slotId);
    static bool CheckIfNewSaveAvaliableInSlot(int slotId) { return CheckIfNewSaveAvaliableWithId(slotId); }

    // --- Saving (SaveAndLoadSave.cpp).
    /// Starts a save routine unless one runs. `bisIe` spreads it over frames.
    /// `olderFilesToo` also writes the older per-record files once the save is committed (the pause
    /// menu's Save, a leaving guest).
    void SaveGame(bool isServer, bool takePhoto, bool endOfDaySave, bool bisIe, bool logOutSave = false,
                  bool olderFilesToo = false);
    /// The save as a routine; the caller may wait for it.
    Routine saveRoutine(bool isServer, bool takePhoto, bool endOfDaySave, bool logOutSave, bool spread,
                        bool olderFilesToo = false);
    /// A whole save in this frame (the app is being paused, a guest leaving); returns how it went.
    Result saveNow(bool isServer, bool olderFilesToo = false);
    /// The autosave clock, run each frame by the save manager.
    void autosaveTick();
    /// The app is being paused: a save at once, unless one cannot run now.
    void pauseSave();
    /// This peer is in a game whose records are loaded, on the island (saves may run).
    bool maySave() const;

    // --- Loading (SaveAndLoadLoad.cpp).
    /// Reads and checks a slot in the current format; throws a Fault whose message is for the player.
    LoadedSave readSlot(int slot, bool withWorld) const;
    /// The host's load of the current slot, behind the loading screen. On failure `lastLoadError` says why
    /// and nothing was changed that a fresh title would not reset.
    Routine LoadOverFrames();
    /// A joining client's own records from the current slot (a new character takes a free slot).
    void LoadInvForMultiplayerConnect();
    /// Applies the loaded slot's registered records of one moment.
    void applyRecords(LoadMoment moment);
    static std::optional<PlayerInv> LoadPlayerDetailsForFileButton(int slotId);
    static std::optional<DateSave> LoadDateForSaveSlot(int slotId);

private:
    struct Built;
    Built buildRecords(bool isServer);
    /// The player file as it stands: the loaded one, so keys of records no manager owns today survive.
    KeyValueFile startingPlayerFile() const;
    std::future<std::string> commit_;
};

} // namespace fm
