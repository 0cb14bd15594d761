// The records of other managers that the save stores for them: the island's containers (in the
// container file), each peer's two private stashes, and the drops kept on the ground. Each is checked
// whole by its owner before it is applied.
#include "engine/core/Log.h"
#include "interaction/carry/CarrySave.h"
#include "interaction/carry/TrolleySave.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "items/drops/DropSaves.h"
#include "save/SaveLoad.h"
#include "vehicles/VehicleSave.h"

namespace fm {
namespace {
constexpr int kStashes = 2;

SaveRecordEntry containers() {
    SaveRecordEntry e;
    e.key = "chests";
    e.file = SaveFile::Container;
    e.scope = SaveScope::Host;
    e.moment = LoadMoment::HostStarted;
    e.write = []() -> Json {
        // Without a container manager nothing of the containers was loaded: the slot keeps its own.
        if (!ContainerManager::manage) return Json();
        return toJson(ContainerManager::manage->saveAllChests());
    };
    e.load = [](const Json& json, const std::string& source) {
        AllChestSaves all;
        fromJson(json, all, source, "chests");
        if (ContainerManager::manage) ContainerManager::manage->loadAllChests(all);
    };
    return e;
}

SaveRecordEntry stash(int index) {
    SaveRecordEntry e;
    e.key = "stash_" + std::to_string(index);
    e.file = SaveFile::Player;
    e.scope = SaveScope::EveryPeer;
    e.moment = LoadMoment::ClientStarted;
    e.write = [index]() -> Json {
        const ContainerManager* manager = ContainerManager::manage;
        // Stashes not read yet this game are kept as the slot has them.
        if (!manager || static_cast<int>(manager->privateStashes.size()) <= index) return Json();
        ChestSave record;
        record.SaveChestDetails(manager->privateStashes[static_cast<std::size_t>(index)]);
        return toJson(record);
    };
    e.load = [index](const Json& json, const std::string& source) {
        ContainerManager* manager = ContainerManager::manage;
        if (!manager) return;
        ChestSave record;
        fromJson(json, record, source, "stash_" + std::to_string(index));
        if (index == 0) manager->privateStashes.clear();
        if (static_cast<int>(manager->privateStashes.size()) != index || !record.LoadStash())
            log::warn("the saved stash {} was damaged and is left out", index);
    };
    return e;
}

SaveRecordEntry drops() {
    SaveRecordEntry e;
    e.key = "drops";
    e.file = SaveFile::Player;
    e.scope = SaveScope::Host;
    e.moment = LoadMoment::HostStarted;
    e.write = [] {
        DropSaves record;
        record.saveDrops();
        return toJson(record);
    };
    e.load = [](const Json& json, const std::string& source) {
        DropSaves record;
        fromJson(json, record, source, "drops");
        record.check(source);
        record.loadDrops();
    };
    return e;
}
} // namespace

void SaveLoad::registerWorldRecords() {
    SaveRecordRegistry::add(containers());
    for (int i = 0; i < kStashes; ++i) SaveRecordRegistry::add(stash(i));
    SaveRecordRegistry::add(drops());
    // Vehicles before carryables: a crate saved on a vehicle's bed is stuck back onto it as it loads.
    VehicleSave::registerRecord();
    CarrySave::registerRecord();
    // After the containers: a chest saved on its way stands again over its record.
    TrolleySave::registerRecord();
}

} // namespace fm
