// Writing a slot in the current format: the records of this peer (and of the world on the host) are
// built in memory, the map file is written from the grids over frames, and the three files are
// committed as one set at the end, or not at all.
#include "save/SaveAndLoad.h"

#include "engine/core/FrameBudget.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/storage/FileSet.h"
#include "engine/storage/Files.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/RewardedAdsMgr.h"
#include "input/phone/TransLoader.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

#include <chrono>

namespace fm {

bool SaveAndLoad::bInAutoSave = false;

namespace {
/// Wall time a spread save may take from one frame.
constexpr double kFrameBudget = 0.001;

/// The peer is in the mine or on the visiting island, or on its way between levels.
bool awayFromIsland() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (clock && (clock->underGround || clock->offIsland)) return true;
    const MapStorer* store = MapStorer::instance();
    const WorldManager* world = WorldManager::instance();
    if (!store || !world) return false;
    if (store->waitingForMapToStore || store->waitForMapToLoad) return true;
    return (store->underworldMapArraysCreated && world->onTileMap.sameCells(store->underWorld.onTile)) ||
           (store->offIslandMapArraysCreated && world->onTileMap.sameCells(store->offIsland.onTile));
}

bool inGame() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->isSpawned() && Network::isActive();
}

std::string fileName(const char* withSlash) { return std::string(withSlash + 1); }

void confirmSaved() {
    if (NotificationManager::manage)
        NotificationManager::manage->makeTopNotification(TransLoaderHalper::ToTrans("Island saved"));
}
} // namespace

struct SaveAndLoad::Built {
    std::vector<files::SetFile> set;
    std::unique_ptr<KeyValueFile> player;
};

std::string SaveAndLoad::GetSaveSlotDirectory() {
    return SaveLoad::slotFolder(SaveLoad::saveOrLoad ? SaveLoad::saveOrLoad->saveSlotToLoad : 1);
}

std::string SaveAndLoad::GetSaveSlotDirectoryWithId(int id) { return SaveLoad::slotFolder(id); }

bool SaveAndLoad::CheckIfNewSaveAvaliable() {
    const std::string folder = GetSaveSlotDirectory();
    return files::exists(folder + saveFilename) && files::exists(folder + mapSaveName);
}

bool SaveAndLoad::CheckIfNewSaveAvaliableWithId(int slotId) {
    return files::exists(GetSaveSlotDirectoryWithId(slotId) + saveFilename);
}

KeyValueFile SaveAndLoad::startingPlayerFile() const {
    const std::string path = GetSaveSlotDirectory() + saveFilename;
    const int slot = SaveLoad::saveOrLoad ? SaveLoad::saveOrLoad->saveSlotToLoad : -1;
    if (loaded && loaded->player && loaded->slot == slot) return KeyValueFile(path, loaded->player->bytes());
    return KeyValueFile(path, std::vector<std::uint8_t>{'{', '}'});
}

SaveAndLoad::Built SaveAndLoad::buildRecords(bool isServer) {
    Built built;
    built.player = std::make_unique<KeyValueFile>(startingPlayerFile());
    KeyValueFile container(GetSaveSlotDirectory() + chestSaveFile, std::vector<std::uint8_t>{'{', '}'});
    const auto write = [&](KeyValueFile& file, const std::string& key, const std::string& failure,
                           const std::function<Json()>& fill) {
        try {
            // A writer with nothing of its own to say leaves the stored record as it is.
            if (Json value = fill(); !value.isNull()) file.saveJson(key, std::move(value));
        } catch (const std::exception& e) {
            log::error("{}{}", failure, e.what());
            lastFailure = failure + e.what();
            savedSucessfully = false;
        }
    };
    write(*built.player, "playerInfo", "Failed to save Inv: ", [] {
        PlayerInv record;
        record.SaveInv();
        return toJson(record);
    });
    if (isServer) write(*built.player, "date", "Failed to save Date: ", [] { return toJson(DateSave::fromWorld()); });
    for (const SaveRecordEntry& entry : SaveRecordRegistry::all()) {
        if (entry.scope == SaveScope::Host && !isServer) continue;
        write(entry.file == SaveFile::Container ? container : *built.player, entry.key,
              fmt::format("Failed to save {}: ", entry.key), entry.write);
    }
    built.set.push_back({fileName(saveFilename), built.player->bytes()});
    if (isServer) built.set.push_back({fileName(chestSaveFile), container.bytes()});
    return built;
}

bool SaveAndLoad::maySave() const {
    const SaveLoad* manager = SaveLoad::saveOrLoad;
    return manager && !manager->isSaving && recordsLoaded && inGame();
}

void SaveAndLoad::SaveGame(bool isServer, bool takePhoto, bool endOfDaySave, bool bisIe, bool logOutSave,
                           bool olderFilesToo) {
    SaveLoad* manager = SaveLoad::saveOrLoad;
    if (!manager || manager->isSaving) return;
    manager->startRoutine(saveRoutine(isServer, takePhoto, endOfDaySave, logOutSave, bisIe, olderFilesToo), "save");
}

Routine SaveAndLoad::saveRoutine(bool isServer, bool takePhoto, bool endOfDaySave, bool logOutSave, bool spread,
                                 bool olderFilesToo) {
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    if (manager.isSaving) co_return;
    manager.isSaving = true;
    savedSucessfully = true;
    lastFailure.clear();
    Result result = Result::Written;
    const int slot = manager.saveSlotToLoad;
    // The world is the island's: a host in the mine or on the visiting island writes nothing, as its
    // grids, drops and vehicles are the other level's.
    if (isServer && awayFromIsland()) {
        result = Result::Skipped;
    } else {
        Built built = buildRecords(isServer);
        // The map is taken from the grids of this same frame; the writer notices a level change later.
        WorldManager* world = isServer && savedSucessfully ? WorldManager::instance() : nullptr;
        std::optional<MapDeltaWriter> writer;
        if (world) writer.emplace(*world, GenerateMap::instance() ? GenerateMap::instance()->seed : 0);
        const auto levelChanged = [&] { return writer && (writer->levelChanged(*world) || awayFromIsland()); };
        // The older files repeat the map; the set itself may be handed to the file worker.
        std::optional<std::vector<std::uint8_t>> olderMap;
        if (takePhoto) {
            // The face is photographed in the frame after the records, as the player stands now, and
            // written beside them in the slot's folder.
            co_await nextFrame();
            if (CharacterCreatorScript* creator = CharacterCreatorScript::create) {
                files::makeFolder(SaveLoad::slotFolder(slot));
                creator->takeSlotPhotoAndSave();
            }
        } else if (spread && writer) {
            // The records took this frame; the map starts on the next.
            co_await nextFrame();
        }
        if (writer) {
            bool complete = false;
            while (!levelChanged() && !(complete = writer->step(spread ? kFrameBudget : 1e9))) co_await nextFrame();
            if (!complete) {
                result = Result::Abandoned;
            } else {
                built.set.push_back({fileName(mapSaveName), writer->take()});
                if (olderFilesToo) olderMap = built.set.back().bytes;
            }
        }
        if (result == Result::Written && !savedSucessfully) result = Result::Failed;
        if (result == Result::Written && manager.saveSlotToLoad != slot) result = Result::Abandoned;
        if (result == Result::Written) {
            std::string failure;
            if (spread) {
                commit_ = files::commitSetInBackground(SaveLoad::slotFolder(slot), std::move(built.set));
                while (!backgroundDone(commit_)) co_await nextFrame();
                failure = commit_.get();
            } else {
                try {
                    files::commitSet(SaveLoad::slotFolder(slot), built.set);
                } catch (const std::exception& e) {
                    failure = e.what();
                }
            }
            if (failure.empty() && olderFilesToo)
                manager.writeOlderFiles(slot, *built.player, olderMap ? &*olderMap : nullptr, isServer);
            if (failure.empty()) {
                if (!loaded || loaded->slot != slot) {
                    loaded.emplace();
                    loaded->slot = slot;
                }
                loaded->player = std::move(built.player);
            } else {
                log::error("the save of slot {} failed: {}", slot, failure);
                lastFailure = failure;
                result = Result::Failed;
            }
        }
    }
    lastResult = result;
    if (result == Result::Written) {
        ++savesWritten;
        // Only the day change's own save lets the new day begin.
        if (isServer && endOfDaySave && NetworkMapSharer::Instance) NetworkMapSharer::Instance->nextDayIsReady = true;
        // The player's own save answers; the autosave every 15 s stays quiet.
        if (!logOutSave && takePhoto) confirmSaved();
    } else if (result == Result::Failed && takePhoto && NotificationManager::manage) {
        // The player's own save says it failed; the autosave only logs and tries again in 15 s.
        NotificationManager::manage->makeTopNotification(TransLoaderHalper::ToTrans("The island could not be saved"));
    }
    manager.isSaving = false;
    bInAutoSave = false;
}

SaveAndLoad::Result SaveAndLoad::saveNow(bool isServer, bool olderFilesToo) {
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    RoutineHandle handle =
        manager.startRoutine(saveRoutine(isServer, false, false, true, false, olderFilesToo), "save");
    // Not spread, the routine ends within its first step.
    if (handle.running()) log::warn("a save at once did not finish in its frame");
    return lastResult;
}

void SaveAndLoad::autosaveTick() {
    if (Time::unscaledTime() <= nextSaveTime || !maySave()) return;
    nextSaveTime += autosaveSeconds;
    bInAutoSave = true;
    SaveGame(Network::isHost(), false, false, true);
}

void SaveAndLoad::pauseSave() {
    // A rewarded advert pauses the app while it plays; the game is not leaving.
    if (!recordsLoaded || !inGame() || RewardedAdsMgr::bShowing) return;
    nextSaveTime += autosaveSeconds;
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    if (manager.isSaving) {
        // A save spread over frames may never get its next frame: write everything now instead. Its
        // background commit, if it has started one, finishes first.
        if (commit_.valid()) commit_.wait();
        manager.stopRoutines("save");
        manager.isSaving = false;
    }
    bInAutoSave = true;
    saveNow(Network::isHost());
    bInAutoSave = false;
}

} // namespace fm
