// Reading a slot in the current format. A slot is read and checked whole first; only a slot that
// reads whole is applied, so a damaged save starts no game and leaves the slot as it was.
#include "save/SaveAndLoad.h"
#include "town/TownManager.h"

#include "engine/core/FrameBudget.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/storage/FileSet.h"
#include "engine/storage/Files.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/TransLoader.h"
#include "items/containers/ContainerManager.h"
#include "save/SaveLoad.h"
#include "ui/loading/LoadingScreen.h"
#include "world/grid/WorldManager.h"

#include <chrono>

namespace fm {
namespace {
/// An older slot kept each container in a file of its own: the containers standing on the loaded map
/// and the two stashes are read from those files into the container manager.
void convertOlderContainers(const LoadedSave& save) {
    ContainerManager* containers = ContainerManager::manage;
    if (!containers || !save.map) return;
    for (const MapDeltaChunk& c : save.map->chunks) {
        if (!c.onTile) continue;
        for (int i = 0; i < 100; ++i)
            if (c.object[i] > 0) containers->OpenChestFromMapForSaveConversion(c.cx * 10 + i % 10, c.cy * 10 + i / 10);
    }
    containers->loadStashes();
}

std::string fileName(const char* withSlash) { return std::string(withSlash + 1); }

/// The player's reason, with the details behind it in the log.
[[noreturn]] void refuse(const std::string& forPlayer, const std::string& details) {
    log::warn("{}: {}", forPlayer, details);
    throw Fault(forPlayer);
}

LoadedSave parseSet(int slot, const files::SetRead& set, bool withWorld) {
    const std::string folder = SaveLoad::slotFolder(slot);
    LoadedSave out;
    out.slot = slot;
    out.fromBackup = set.fromBackup;
    const auto player = set.files.find(fileName(SaveAndLoad::saveFilename));
    if (player == set.files.end()) throw DataError(folder, 0, "", "the slot has no player file");
    const std::string playerPath = folder + SaveAndLoad::saveFilename;
    out.player = std::make_unique<KeyValueFile>(playerPath, player->second);
    if (!out.player->load("playerInfo", out.inv)) throw DataError(playerPath, 0, "playerInfo", "missing");
    out.inv.check(playerPath);
    if (!withWorld) return out;
    if (DateSave date; out.player->load("date", date)) {
        date.check(playerPath);
        out.date = date;
    }
    const auto map = set.files.find(fileName(SaveAndLoad::mapSaveName));
    if (map == set.files.end()) {
        // A character that has only ever joined other islands keeps its own records and no island.
        if (!out.player->json("date"))
            throw Fault(TransLoaderHalper::ToTrans("This character has no island of its own. Join a friend with it."));
        throw DataError(folder, 0, "", "the slot has no map file");
    }
    out.map = MapDelta::parse(map->second, *WorldManager::instance(), folder + SaveAndLoad::mapSaveName);
    if (const auto chests = set.files.find(fileName(SaveAndLoad::chestSaveFile)); chests != set.files.end())
        out.container = std::make_unique<KeyValueFile>(folder + SaveAndLoad::chestSaveFile, chests->second);
    return out;
}
} // namespace

LoadedSave SaveAndLoad::readSlot(int slot, bool withWorld) const {
    const std::string folder = SaveLoad::slotFolder(slot);
    if (!files::isFolder(folder)) refuse(TransLoaderHalper::ToTrans("There is no save in this slot."), folder);
    const std::vector<std::string> wanted = {fileName(saveFilename), fileName(chestSaveFile), fileName(mapSaveName)};
    files::SetRead set;
    try {
        set = files::readSet(folder, wanted);
    } catch (const StorageError& e) {
        refuse(TransLoaderHalper::ToTrans("This save is damaged, and so is its backup."), e.what());
    }
    try {
        return parseSet(slot, set, withWorld);
    } catch (const DataError& e) {
        // Files that arrived whole but do not make sense here: the save before them may.
        if (set.checked && !set.fromBackup) {
            log::warn("slot {} cannot be used ({}); trying its backup", slot, e.what());
            try {
                return parseSet(slot, files::readPreviousSet(folder), withWorld);
            } catch (const std::exception& second) {
                log::warn("the backup of slot {} cannot be used either: {}", slot, second.what());
            }
        }
        refuse(TransLoaderHalper::ToTrans("This save is damaged, and so is its backup."), e.what());
    }
}

std::optional<PlayerInv> SaveAndLoad::LoadPlayerDetailsForFileButton(int slotId) {
    if (!CheckIfNewSaveAvaliableWithId(slotId) || !SaveLoad::saveOrLoad) return std::nullopt;
    try {
        return SaveLoad::saveOrLoad->newFileSaver->readSlot(slotId, false).inv;
    } catch (const std::exception& e) {
        log::error("Failed to get name for slot id: + {}: {}", slotId, e.what());
        return std::nullopt;
    }
}

std::optional<DateSave> SaveAndLoad::LoadDateForSaveSlot(int slotId) {
    if (!CheckIfNewSaveAvaliableWithId(slotId) || !SaveLoad::saveOrLoad) return std::nullopt;
    try {
        LoadedSave save = SaveLoad::saveOrLoad->newFileSaver->readSlot(slotId, false);
        DateSave date;
        if (save.player->load("date", date)) {
            date.check(save.player->path());
            return date;
        }
    } catch (const std::exception& e) {
        log::error("Failed to get date for slot button: {}", e.what());
    }
    return std::nullopt;
}

Routine SaveAndLoad::LoadOverFrames() {
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    const int slot = manager.saveSlotToLoad;
    lastLoadError.clear();
    manager.loadingComplete = false;
    recordsLoaded = false;
    // A saved island had its arrival long ago: journal and map are its player's.
    TownManager::islandAlreadyArrived();
    LoadingScreen* screen = manager.loadingScreen.get();
    if (screen) screen->appear(TransLoaderHalper::ToTrans("loading"), true);
    co_await nextFrame();
    GenerateMap* generator = GenerateMap::instance();
    if (generator) co_await until([generator] { return !generator->generating; });
    LoadedSave save;
    try {
        // A slot with a current player file is read in the current format unless it still holds an
        // older save: a lost map file then falls back to the slot's previous save, not the older reader.
        const bool current =
            CheckIfNewSaveAvaliable() || (CheckIfNewSaveAvaliableWithId(slot) && !manager.isOlderSlot(slot));
        save = current ? readSlot(slot, true) : manager.readOlderSlot(slot);
        if (!generator || !WorldManager::instance()) fail("there is no island generator to rebuild the island with");
    } catch (const std::exception& e) {
        lastLoadError = e.what();
        if (screen) screen->disappear();
        co_return;
    }
    manager.loadingNewSaveFormat = !save.older;
    generator->inside = true;
    co_await generator->generateNewMap(save.map->seed);
    if (screen) screen->showPercentage(0.5f);
    WorldManager& world = *WorldManager::instance();
    FrameBudget budget(0.004, 160);
    for (std::size_t i = 0; i < save.map->chunks.size(); ++i) {
        MapDelta::apply(save.map->chunks[i], world);
        if (budget.spent()) {
            if (screen) screen->showPercentage(0.5f + 0.5f * static_cast<float>(i) / save.map->chunks.size());
            co_await nextFrame();
            budget.restart();
        }
    }
    // The pens of the loaded island are worked out before anyone plays on it.
    co_await world.fenceCheck();
    if (save.older) convertOlderContainers(save);
    if (save.date) save.date->apply(save.older);
    save.inv.LoadInv();
    loaded = std::move(save);
    applyRecords(LoadMoment::WithWorld);
    generator->inside = false;
    generator->onFileLoaded();
    if (!loaded->older) manager.DeleteOldSaveFiles();
    if (loaded->fromBackup) log::warn("slot {} was loaded from its backup", slot);
    manager.loadingComplete = true;
}

void SaveAndLoad::applyRecords(LoadMoment moment) {
    if (!loaded) return;
    for (const SaveRecordEntry& entry : SaveRecordRegistry::all()) {
        if (entry.moment != moment) continue;
        if (entry.scope == SaveScope::Host && Network::isActive() && !Network::isHost()) continue;
        const KeyValueFile* file = entry.file == SaveFile::Container ? loaded->container.get() : loaded->player.get();
        const Json* json = file ? file->json(entry.key) : nullptr;
        if (!json) continue;
        guarded(fmt::format("loading the saved {}", entry.key), [&] { entry.load(*json, file->path()); });
    }
}

void SaveAndLoad::LoadInvForMultiplayerConnect() {
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    recordsLoaded = false;
    try {
        LoadedSave save =
            manager.isOlderSlot(manager.saveSlotToLoad) && !CheckIfNewSaveAvaliableWithId(manager.saveSlotToLoad)
                ? manager.readOlderSlot(manager.saveSlotToLoad)
                : readSlot(manager.saveSlotToLoad, false);
        save.inv.LoadInv();
        loaded = std::move(save);
        applyRecords(LoadMoment::ClientStarted);
        recordsLoaded = true;
    } catch (const std::exception& e) {
        // The character stays as it is and its slot is never written over by this game.
        log::warn("the joining character could not be loaded: {}", e.what());
        lastLoadError = e.what();
    }
}

} // namespace fm
