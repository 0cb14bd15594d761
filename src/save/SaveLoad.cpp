/*
 * Tracks which slot is in play, finds, picks and deletes slot folders, and passes frame and pause
 * events on to newFileSaver, which reads and writes the current format. A slot counts as taken as
 * soon as its folder exists, whatever the folder holds. Slot changes here go through
 * setSlotToLoad, so the container manager's folder follows the chosen slot.
 */
#include "save/SaveLoad.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Files.h"
#include "input/phone/TransLoader.h"
#include "interaction/carry/CarrySave.h"
#include "items/containers/ContainerManager.h"
#include "ui/notifications/NotificationManager.h"

namespace fm {

// Null until onCreate; GetSaveSlotDirectory then falls back to slot 1.
SaveLoad* SaveLoad::saveOrLoad = nullptr;

namespace {
/// The older per-record files a slot may hold, each as ".dat", ".bak" and ".es3".
constexpr const char* kOlderRecords[] = {
    "/date",     "/mail",           "/townSave",        "/bboard",     "/playerInfo",
    "/quests",   "/savefile",       "/houseSave",       "/museumSave", "/vehicleInfo",
    "/npc",      "/versionCheck",   "/animalHouseSave", "/deeds",      "/licences",
    "/mapIcons", "/photoDetails",   "/animalDetails",   "/carry",      "/changers",
    "/drops",    "/farmAnimalSave", "/levels",          "/onTop",      "/pedia",
    "/buried",   "/unlocked",       "/weather",         "/signs",      "/townStatus"};
} // namespace

void SaveLoad::onCreate() {
    saveOrLoad = this;
    registerWorldRecords();
}

// Clears the pointer only if it is still this object's, so an instance created later stays
// registered.
void SaveLoad::onDestroy() {
    if (saveOrLoad == this) saveOrLoad = nullptr;
}

std::string SaveLoad::slotFolder(int slot) {
    return files::join(Platform::persistentFolder(), "Slot" + std::to_string(slot));
}

// An index out of range is ignored and the previous slot stays selected.
void SaveLoad::setSlotToLoad(int slotId) {
    if (slotId < 0 || slotId >= slotCount) return;
    saveSlotToLoad = slotId;
    // The container manager keeps the older per-container files of the slot in play.
    ContainerManager::saveSlotFolder = slotFolder(slotId);
}

// Takes the lowest free number: with Slot0 and Slot2 on disk it selects 1. The folder is not
// created here, so the slot still counts as free until something is written to it.
bool SaveLoad::findAFreeSlotForNewSave() {
    for (int slot = 0; slot < slotCount; ++slot)
        if (!files::exists(slotFolder(slot))) {
            setSlotToLoad(slot);
            return true;
        }
    return false;
}

bool SaveLoad::startNewIsland() {
    if (!findAFreeSlotForNewSave()) {
        if (NotificationManager::manage)
            NotificationManager::manage->makeTopNotification(
                TransLoaderHalper::ToTrans("Every save slot is taken"),
                TransLoaderHalper::ToTrans("Delete an island to make room for a new one."));
        return false;
    }
    // startingPlayerFile reuses the loaded player file when the slot number matches, so without
    // this reset a deleted and reused slot would carry old records into the new island.
    newFileSaver->loaded.reset();
    // Holds back autosaves and pause saves until the new island's records are in place.
    newFileSaver->recordsLoaded = false;
    loadingNewSaveFormat = true;
    CarrySave::expectNewIsland();
    return true;
}

bool SaveLoad::isASaveSlot() {
    for (int slot = 0; slot < slotCount; ++slot)
        if (files::exists(slotFolder(slot))) return true;
    return false;
}

void SaveLoad::DeleteSave(int saveSlotToDelete) {
    // The slot becomes the current one even when it has no folder to delete.
    setSlotToLoad(saveSlotToDelete);
    if (saveSlotToDelete < 0 || saveSlotToDelete >= slotCount) return;
    const std::string folder = slotFolder(saveSlotToDelete);
    if (!files::exists(folder)) return;
    log::info("Folder Deleted");
    files::removeAll(folder);
}

void SaveLoad::DeleteOldFilesAndBackUps(const std::string& fileName) {
    for (const char* extension : {".dat", ".bak", ".es3"}) files::remove(saveSlot() + fileName + extension);
}

void SaveLoad::DeleteOldSaveFiles() {
    for (const char* name : kOlderRecords) DeleteOldFilesAndBackUps(name);
    const std::string chests = saveSlot() + "/Chests";
    if (!files::isFolder(chests)) return;
    try {
        files::removeAll(chests);
    } catch (const std::exception& e) {
        // A failure is only logged, so LoadOverFrames still reaches loadingComplete.
        log::error("Error deleting directory: {}", e.what());
    }
}

bool SaveLoad::DoesInvSaveExist() const {
    for (const char* extension : {".dat", ".bak", ".es3"})
        if (files::exists(saveSlot() + "/playerInfo" + extension)) return true;
    return false;
}

// Stays true beside a current save until DeleteOldSaveFiles removes the playerInfo files.
bool SaveLoad::isOlderSlot(int slot) {
    const std::string folder = slotFolder(slot);
    for (const char* extension : {".dat", ".bak", ".es3"})
        if (files::exists(folder + "/playerInfo" + extension)) return true;
    return false;
}

void SaveLoad::onFrame() {
    if (newFileSaver) newFileSaver->autosaveTick();
}

void SaveLoad::onAppPause(bool paused) {
    if (paused && newFileSaver) newFileSaver->pauseSave();
}

REGISTER_BEHAVIOUR(SaveLoad)

} // namespace fm
