// Writing the older per-record files beside a save that the player asked for (the pause menu's Save)
// or that a leaving guest makes. The current files are committed first and are what the next load and
// the next join read; the older files follow them, one file a record, each written the safe way, so a
// slot read by the older reader holds the same save. The next load of the slot in the current format
// deletes them again.
#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Log.h"
#include "engine/storage/BinaryRecord.h"
#include "engine/storage/Files.h"
#include "items/containers/ContainerManager.h"
#include "items/drops/DropSaves.h"
#include "presentation/photos/PhotoDetails.h"
#include "save/SaveLoad.h"
#include "vehicles/VehicleSave.h"
#include "world/grid/WorldManager.h"

#include <array>

namespace fm {
namespace {

/// Records the older format also keeps as compact bytes (".dat"), which its reader tries first.
template <class T> void writeDat(const std::string& folder, const KeyValueFile& from, const std::string& key) {
    T record{};
    if (!from.load(key, record)) return;
    files::writeBytes(folder + "/" + key + ".dat", toBinary(record));
}

} // namespace

std::vector<std::uint8_t> SaveLoad::versionFileBytes(int versionNumber) {
    // The low 16 bits, little-endian: 70000 is kept as 4464.
    const auto v = static_cast<std::uint16_t>(static_cast<std::uint32_t>(versionNumber) & 0xffffu);
    return {static_cast<std::uint8_t>(v & 0xff), static_cast<std::uint8_t>(v >> 8)};
}

int SaveLoad::readVersionFile(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 2) return -1;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

bool SaveLoad::writeOlderFiles(int slot, const KeyValueFile& player, const std::vector<std::uint8_t>* map,
                               bool isServer) {
    const std::string folder = slotFolder(slot);
    try {
        if (!files::isFolder(folder)) files::makeFolder(folder);
        const WorldManager* world = WorldManager::instance();
        files::writeBytes(folder + "/versionCheck.dat", versionFileBytes(world ? world->versionNumber : 0));
        writeDat<PlayerInv>(folder, player, "playerInfo");
        if (isServer) {
            writeDat<DateSave>(folder, player, "date");
            writeDat<DropSaves>(folder, player, "drops");
            writeDat<VehicleSave>(folder, player, "vehicleInfo");
        }
        // The album keeps its own file on every peer (a guest's holds the frames it had before).
        if (PhotoSave photos; player.load("photos", photos))
            files::writeBytes(folder + "/photoDetails.dat", toBinary(photos));
        // Every record also under its own name as the key of its own file.
        for (const std::string& key : player.keys()) {
            const Json* json = player.json(key);
            if (!json || key == "photos") continue;
            KeyValueFile one(folder + "/" + key + ".es3", std::vector<std::uint8_t>{'{', '}'});
            one.saveJson(key, *json);
            files::writeBytes(one.path(), one.bytes());
        }
        if (isServer) FarmAnimalManager::saveOlderFiles(folder, player);
        if (isServer && map) files::writeBytes(folder + "/savefile.dat", *map);
    } catch (const std::exception& e) {
        log::warn("the older files of slot {} were not all written: {}", slot, e.what());
        return false;
    }
    // The containers keep a file each in the slot's "Chests" folder, written by their manager.
    if (ContainerManager* containers = ContainerManager::manage) {
        if (isServer)
            for (const Chest& chest : containers->activeChests) containers->saveChest(chest);
        containers->saveStashes();
    }
    return true;
}

} // namespace fm
