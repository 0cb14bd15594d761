// Older slots: one file per record. "name.dat" holds the record as compact bytes (BinaryRecord.h),
// "name.bak" a copy of the last ".dat" that was read, "name.es3" the record under its name as key. A
// record is read from the ".dat", then the ".es3", then the ".bak". An older slot is read whole into
// the same loaded form as a current one, so the game plays it alike and its first save converts it.
#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Log.h"
#include "engine/storage/BinaryRecord.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueFile.h"
#include "input/phone/TransLoader.h"
#include "items/drops/DropSaves.h"
#include "presentation/photos/PhotoDetails.h"
#include "save/SaveLoad.h"
#include "save/SaveRecordRegistry.h"
#include "vehicles/VehicleSave.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {
/// The messages an older record's chain logs when its ".dat" or its ".bak" does not read; without
/// them the message names the file.
struct OlderFaults {
    const char* dat = nullptr;
    const char* bak = nullptr;
};

/// One older record by its chain of files; none when no file of it reads.
template <class T>
std::optional<T> readOlderRecord(SaveLoad& manager, const std::string& folder, const std::string& base,
                                 OlderFaults faults = {}) {
    const std::string dat = folder + "/" + base + ".dat", bak = folder + "/" + base + ".bak",
                      es3 = folder + "/" + base + ".es3";
    if (files::exists(dat)) {
        try {
            T record{};
            fromBinary(files::readBytes(dat), record, dat);
            manager.makeABackUp(dat, bak);
            return record;
        } catch (const std::exception& e) {
            if (faults.dat)
                log::warn("{}", faults.dat);
            else
                log::warn("the older record {} does not read: {}", dat, e.what());
        }
    }
    if (files::exists(es3)) {
        try {
            KeyValueFile file(es3, files::readBytes(es3));
            T record{};
            if (file.load(base, record)) return record;
        } catch (const std::exception&) {
            // An unreadable ".es3" only sends the chain on to the backup.
        }
    }
    if (files::exists(bak)) {
        try {
            T record{};
            fromBinary(files::readBytes(bak), record, bak);
            return record;
        } catch (const std::exception& e) {
            if (faults.bak)
                log::warn("{}", faults.bak);
            else
                log::warn("the older backup {} does not read: {}", bak, e.what());
        }
    }
    return std::nullopt;
}
} // namespace

void SaveLoad::makeABackUp(const std::string& fileName, const std::string& backupName) {
    try {
        files::copy(fileName, backupName);
    } catch (const std::exception&) {
        log::warn("Error backing up file: {}", fileName);
    }
}

std::optional<PlayerInv> SaveLoad::getSaveDetailsForFileButton(int slotToCheck) {
    setSlotToLoad(slotToCheck);
    auto record = readOlderRecord<PlayerInv>(*this, slotFolder(slotToCheck), "playerInfo");
    if (!record) return std::nullopt;
    try {
        record->check(slotFolder(slotToCheck) + "/playerInfo");
    } catch (const std::exception& e) {
        log::warn("Error getting player details for save button: {}", e.what());
        return std::nullopt;
    }
    return record;
}

std::optional<DateSave> SaveLoad::getSaveDateDetailsForButton(int slotToCheck) {
    setSlotToLoad(slotToCheck);
    auto date = readOlderRecord<DateSave>(*this, slotFolder(slotToCheck), "date");
    if (!date) return std::nullopt;
    try {
        date->check(slotFolder(slotToCheck) + "/date");
    } catch (const std::exception&) {
        log::warn("Error getting date file.");
        return std::nullopt;
    }
    return date;
}

LoadedSave SaveLoad::readOlderSlot(int slot) {
    const std::string folder = slotFolder(slot);
    const std::string damaged = TransLoaderHalper::ToTrans("This save is damaged, and so is its backup.");
    if (!files::isFolder(folder)) throw Fault(TransLoaderHalper::ToTrans("There is no save in this slot."));
    // A character that has only ever joined other islands keeps its own records and no island.
    const auto has = [&](const char* name) { return files::exists(folder + name); };
    if (!has("/savefile.dat") && !has("/date.dat") && !has("/date.es3") && !has("/date.bak"))
        throw Fault(TransLoaderHalper::ToTrans("This character has no island of its own. Join a friend with it."));
    LoadedSave out;
    out.slot = slot;
    out.older = true;
    auto inv = readOlderRecord<PlayerInv>(*this, folder, "playerInfo");
    if (!inv) throw Fault(damaged);
    try {
        inv->check(folder + "/playerInfo");
        out.inv = *inv;
        out.date = readOlderRecord<DateSave>(*this, folder, "date");
        if (out.date) out.date->check(folder + "/date");
        const std::string mapFile = folder + "/savefile.dat";
        out.map = MapDelta::parse(files::readBytes(mapFile), *WorldManager::instance(), mapFile);
    } catch (const std::exception& e) {
        log::warn("the older slot {} cannot be loaded: {}", slot, e.what());
        throw Fault(damaged);
    }
    // The records in the current form, so the first save of this game writes the slot anew.
    out.player =
        std::make_unique<KeyValueFile>(folder + SaveAndLoad::saveFilename, std::vector<std::uint8_t>{'{', '}'});
    out.player->save("playerInfo", out.inv);
    if (out.date) out.player->save("date", *out.date);
    // The other records, each under its own name in a file of its own.
    for (const SaveRecordEntry& entry : SaveRecordRegistry::all()) {
        const std::string es3 = folder + "/" + entry.key + ".es3";
        if (entry.file != SaveFile::Player || entry.key == "drops" || entry.key == "photos" ||
            entry.key == "vehicleInfo" || FarmAnimalManager::ownsOlderFile(entry.key) || !files::exists(es3))
            continue;
        try {
            KeyValueFile file(es3, files::readBytes(es3));
            if (const Json* json = file.json(entry.key)) out.player->saveJson(entry.key, *json);
        } catch (const std::exception& e) {
            log::warn("the older record {} does not read: {}", es3, e.what());
        }
    }
    // The album has a file of its own, "photoDetails.dat", backed up as ".bak" each time it reads.
    if (auto photos = readOlderRecord<PhotoSave>(*this, folder, "photoDetails")) out.player->save("photos", *photos);
    // The island's vehicles: the ".dat", else the ".es3", else the ".bak". The record is read whole
    // before any vehicle is built, so a damaged file never leaves half its vehicles behind.
    if (auto vehicles = readOlderRecord<VehicleSave>(*this, folder, "vehicleInfo",
                                                     {"Error loading vehicles", "Error loading vehicles backup"}))
        out.player->save("vehicleInfo", *vehicles);
    // The owned animals and their houses, by their own chains of files.
    FarmAnimalManager::loadOlderFiles(folder, *out.player);
    if (const std::string version = folder + "/versionCheck.dat"; files::exists(version))
        log::info("slot {} was saved by version {}", slot, readVersionFile(files::readBytes(version)));
    // The drops kept on the ground load with the world's other records once hosting starts.
    if (auto drops = readOlderRecord<DropSaves>(*this, folder, "drops")) {
        try {
            drops->check(folder + "/drops");
            out.player->save("drops", *drops);
        } catch (const std::exception& e) {
            log::warn("Error loading drops: {}", e.what());
        }
    }
    return out;
}

} // namespace fm
