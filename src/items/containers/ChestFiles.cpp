// Container contents on disk. The container file of a slot keeps every island and house container
// as one set (written and read by the save system through saveAllChests and loadAllChests); the
// older format kept one file per container in the slot's "Chests" folder: a binary record (".dat"),
// its backup (".bak", made after each good read) and a key/value copy (".es3"). Those are still
// written when the older format is saved and are the fallback whenever a container is not in memory.
#include "engine/core/Log.h"
#include "engine/storage/BinaryRecord.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueFile.h"
#include "items/containers/ContainerManager.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

namespace fm {
namespace {
// Older files belong to the island's containers: the mine's and the visiting island's never read
// them, so a new crate there cannot take the contents of an island chest at the same tile.
bool offIslandActive() {
    return RealWorldTimeLight::time && (RealWorldTimeLight::time->underGround || RealWorldTimeLight::time->offIsland);
}

std::string withSuffix(const std::string& datPath, const char* suffix) {
    return datPath.substr(0, datPath.size() - 4) + suffix;
}

// One older record file; false when it is missing, unreadable, of another shape or not 24 known items.
bool readRecord(const std::string& path, ChestSave& out) {
    try {
        ChestSave record;
        fromBinary(files::readBytes(path), record, path);
        if (!record.isSound()) return false;
        out = std::move(record);
        return true;
    } catch (const Fault&) {
        return false;
    }
}

void copyContents(Chest& record, const ChestSave& from) {
    for (int i = 0; i < Chest::slots; ++i)
        record.setSlot(i, from.itemId[static_cast<std::size_t>(i)], from.itemStack[static_cast<std::size_t>(i)]);
}

ChestSave contentsOf(const Chest& chest) {
    ChestSave save;
    save.itemId = chest.itemIds;
    save.itemStack = chest.itemStacks;
    return save;
}
} // namespace

std::string ContainerManager::saveSlotFolder;

std::string ContainerManager::slotFolder() {
    if (!saveSlotFolder.empty()) return saveSlotFolder;
    return SaveLoad::saveOrLoad ? SaveLoad::saveOrLoad->saveSlot() : std::string();
}

std::string ContainerManager::oldChestPath(int x, int y, int houseX, int houseY) {
    const std::string house = houseX == -1 && houseY == -1 ? "" : fmt::format("h{}+{}_", houseX, houseY);
    return fmt::format("{}/Chests/chest{}{}+{}.dat", slotFolder(), house, x, y);
}

bool ContainerManager::checkForBackUpChest(const std::string& datPath, ChestSave& out) const {
    const std::string bak = withSuffix(datPath, ".bak");
    if (offIslandActive() || !files::exists(bak)) return false;
    if (!readRecord(bak, out)) {
        log::warn("Error loading chest backup");
        return false;
    }
    log::warn("Chest backup found");
    return true;
}

void ContainerManager::readOldChestFiles(Chest& record, int houseX, int houseY) const {
    record.clear();
    if (slotFolder().empty() || offIslandActive()) return;
    const std::string dat = oldChestPath(record.xPos, record.yPos, houseX, houseY);
    ChestSave found;
    if (files::exists(dat)) {
        if (readRecord(dat, found)) {
            copyContents(record, found);
            try {
                files::copy(dat, withSuffix(dat, ".bak"));
            } catch (const Fault&) {
                log::warn("Error backing up file: {}", dat);
            }
            return;
        }
        log::warn("Error loading chest");
        if (checkForBackUpChest(dat, found)) copyContents(record, found);
        return;
    }
    if (checkForBackUpChest(dat, found)) {
        copyContents(record, found);
        return;
    }
    const std::string es3 = withSuffix(dat, ".es3");
    if (!files::exists(es3)) return;
    try {
        ChestSave stored;
        if (KeyValueFile::open(es3).load("chestInfo", stored) && stored.isSound()) copyContents(record, stored);
    } catch (const Fault&) {
        record.clear();
    }
}

void ContainerManager::saveChest(const Chest& chest) {
    if (slotFolder().empty()) return;
    const std::string folder = slotFolder() + "/Chests";
    const int houseX = chest.inside ? chest.insideX : -1, houseY = chest.inside ? chest.insideY : -1;
    const std::string dat = oldChestPath(chest.xPos, chest.yPos, houseX, houseY);
    const ChestSave save = contentsOf(chest);
    try {
        if (!files::isFolder(folder)) {
            log::info("Creating Chest Folder");
            files::makeFolder(folder);
        }
        const std::string es3 = withSuffix(dat, ".es3");
        try {
            KeyValueFile& file = KeyValueFile::open(es3);
            file.save("chestInfo", save);
            file.commit();
        } catch (const Fault&) {
            files::remove(es3);
            KeyValueFile::forget(es3);
            KeyValueFile& file = KeyValueFile::open(es3);
            file.save("chestInfo", save);
            file.commit();
        }
        files::writeBytes(dat, toBinary(save));
    } catch (const Fault&) {
        log::warn("Error saving chest");
    }
}

void ContainerManager::saveStashes() {
    if (slotFolder().empty()) return;
    const std::string folder = slotFolder() + "/Chests";
    for (std::size_t i = 0; i < privateStashes.size() && i < 2; ++i) {
        const int place = -1 - static_cast<int>(i);
        try {
            if (!files::isFolder(folder)) {
                log::info("Creating Chest Folder");
                files::makeFolder(folder);
            }
            files::writeBytes(oldChestPath(place, place, -1, -1), toBinary(contentsOf(privateStashes[i])));
        } catch (const Fault&) {
            log::warn("Error saving stash");
        }
    }
}

void ContainerManager::loadStashes() {
    privateStashes.clear();
    privateStashes.push_back(getChestSaveOrCreateNewOne(-1, -1, -1, -1));
    privateStashes.push_back(getChestSaveOrCreateNewOne(-2, -2, -1, -1));
}

void ContainerManager::deleteOldChestSaveIfFound(int houseX, int houseY, int x, int y) {
    if (slotFolder().empty()) return;
    // All three files go: the backup and the key/value copy are read when the ".dat" is missing, so
    // leaving them would hand a new container at the old place the old contents.
    const std::string dat = oldChestPath(x, y, houseX, houseY);
    for (const char* suffix : {".dat", ".bak", ".es3"}) {
        const std::string path = withSuffix(dat, suffix);
        if (files::exists(path)) files::remove(path);
    }
    KeyValueFile::forget(withSuffix(dat, ".es3"));
}

void ContainerManager::OpenChestFromMapForSaveConversion(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y) || world->onTileMap(x, y) <= 0) return;
    if (!world->isPositionChest(x, y)) return;
    activeChests.push_back(getChestSaveOrCreateNewOne(x, y, -1, -1));
}

void ContainerManager::OpenChestFromHouseForSaveConversion(int x, int y, int houseX, int houseY) {
    if (!WorldManager::checkIfOnMap(x, true) || !WorldManager::checkIfOnMap(y, true)) return;
    activeChests.push_back(getChestSaveOrCreateNewOne(x, y, houseX, houseY));
}

AllChestSaves ContainerManager::saveAllChests() const {
    AllChestSaves all;
    auto add = [&](const Chest& chest) {
        ChestSave save;
        save.SaveChestDetails(chest);
        all.allChests.push_back(std::move(save));
    };
    for (const Chest& chest : activeChests) add(chest);
    // A container on a trolley is in neither list until it is set down; it is saved at its old place
    // so its contents survive a save made during the carry.
    for (const Chest* chest : carried_) add(*chest);
    return all;
}

int ContainerManager::loadAllChests(const AllChestSaves& saved) {
    activeChests.clear();
    int refused = 0;
    for (const ChestSave& record : saved.allChests)
        if (!record.LoadChestDetails()) ++refused;
    if (refused > 0) log::warn("ContainerManager: {} stored containers were damaged and left empty", refused);
    return refused;
}

} // namespace fm
