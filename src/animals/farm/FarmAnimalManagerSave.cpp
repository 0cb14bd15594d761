// The owned animals and animal houses in the save. A record read back is checked whole (every kind
// an owned kind of this island in one of its looks, every animal and house over the map, no two houses
// on one tile) before any of it is applied, and it is
// applied once: a damaged record changes nothing and the load goes on.
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/storage/BinaryRecord.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueFile.h"
#include "save/SaveLoad.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/WorldManager.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace fm {
namespace {

/// Names longer than this are cut when shown; a saved one longer is damage.
constexpr std::size_t kLongestName = 64;

bool ownedKind(int species) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(species) : nullptr;
    return source && source->get<FarmAnimal>();
}

bool onMapOrNone(int x, int y) { return (x == -1 && y == -1) || WorldManager::isPositionOnMap(x, y); }

/// The looks a kind has: -1 (none) is always one, then as many as its coats.
bool hasLook(int species, int variation) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(species) : nullptr;
    const AnimalVariation* coats = source ? source->get<AnimalVariation>() : nullptr;
    return variation >= -1 && variation < (coats ? coats->looks() : 0);
}

/// A place in the world over a tile of the map.
bool overTheMap(const vec3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    const ivec2 tile = WorldManager::tileOf(p);
    return WorldManager::isPositionOnMap(tile.x, tile.y);
}

template <class T> void checkAndApply(const T& record, const std::string& key) {
    std::string why;
    if (!FarmAnimalManager::validSave(record, why)) throw std::runtime_error(key + ": " + why);
    FarmAnimalManager::manage->applySave(record);
}

} // namespace

void FarmAnimalManager::fillSave(FarmAnimalSave& save) {
    refreshPositions();
    save.farmAnimalsToSave = farmAnimalDetails;
}

void FarmAnimalManager::fillSave(AnimalHouseSave& save) const { save.animalHouses = animalHouses; }

bool FarmAnimalManager::validSave(const FarmAnimalSave& save, std::string& why) {
    for (std::size_t i = 0; i < save.farmAnimalsToSave.size(); ++i) {
        const FarmAnimalDetails& r = save.farmAnimalsToSave[i];
        const vec3& p = r.currentPosition;
        why = "animal " + std::to_string(i) + " ";
        if (!ownedKind(r.animalId)) return why += "is of no owned kind", false;
        if (!hasLook(r.animalId, r.animalVariation)) return why += "wears a look its kind has not", false;
        if (r.animalName.size() > kLongestName) return why += "has too long a name", false;
        if (r.animalRelationShip < 0 || r.animalRelationShip > 100 || r.animalAge < 0)
            return why += "has hearts or age out of range", false;
        if (!overTheMap(p)) return why += "stands off the map", false;
        if (!onMapOrNone(r.houseX, r.houseY)) return why += "lives in a house off the map", false;
    }
    why.clear();
    return true;
}

bool FarmAnimalManager::validSave(const AnimalHouseSave& save, std::string& why) {
    const std::vector<AnimalHouse>& houses = save.animalHouses;
    for (std::size_t i = 0; i < houses.size(); ++i) {
        why = "house " + std::to_string(i) + " ";
        if (!WorldManager::isPositionOnMap(houses[i].xPos, houses[i].yPos)) return why += "stands off the map", false;
        // One tile holds one house; a second record there would free or claim it twice.
        for (std::size_t j = 0; j < i; ++j)
            if (houses[j].isAtPos(houses[i].xPos, houses[i].yPos))
                return why += "stands where house " + std::to_string(j) + " does", false;
    }
    why.clear();
    return true;
}

void FarmAnimalManager::applySave(const FarmAnimalSave& save) {
    returnAllAgents();
    farmAnimalDetails = save.farmAnimalsToSave;
    for (FarmAnimalDetails& record : farmAnimalDetails) record.agentListId = -1;
    activeAnimalAgents.clear();
    loadAgentsForAllFarmAnimals();
}

void FarmAnimalManager::applySave(const AnimalHouseSave& save) {
    for (const AnimalHouse& house : animalHouses) removeNavmeshOnHouseRemoval(house.xPos, house.yPos);
    animalHouses = save.animalHouses;
    placeFloorsOfLoadedHouses();
    if (takeHouseCheckOnApply()) checkForInvalidHousesAndRemove();
}

void FarmAnimalManager::registerSaves() {
    // Houses first: the animals' claims refer to them.
    SaveRecordRegistry::add<AnimalHouseSave>(
        "animalHouseSave", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](AnimalHouseSave& record) {
            if (manage) manage->fillSave(record);
        },
        [](const AnimalHouseSave& record) {
            if (manage) checkAndApply(record, "animalHouseSave");
        });
    SaveRecordRegistry::add<FarmAnimalSave>(
        "farmAnimalSave", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](FarmAnimalSave& record) {
            if (manage) manage->fillSave(record);
        },
        [](const FarmAnimalSave& record) {
            if (manage) checkAndApply(record, "farmAnimalSave");
        });
}

} // namespace fm

// --- The manager's own files in an older slot: "name.dat" as compact bytes, "name.es3" by key, and
// "name.bak", a copy of the last ".dat" that read. Each file is written beside its old one and swapped in
// only once whole, so a failed write leaves the last good file. A load takes the first file of the chain
// that reads and checks whole, and applies it once.

namespace fm {
namespace {

struct OlderFileTexts {
    const char* key;
    const char* saveError;
    const char* loadError;
    const char* backupNote;
    const char* backupError;
};
constexpr OlderFileTexts kAnimalFiles{"farmAnimalSave", "Error saving farm animals", "Error loading farm animals",
                                      "Loading farm animals backup", "Error loading farm animals backup"};
constexpr OlderFileTexts kHouseFiles{"animalHouseSave", "Error saving farm animal houses",
                                     "Error loading farm animal houses", "Loading animal houses backup slot id",
                                     "Error loading farm animal houses backup"};

/// Houses read from compact bytes are compared with the map once it stands.
bool checkHousesOnApply = false;

template <class T> T checkedBinary(const std::string& path) {
    T record{};
    fromBinary(files::readBytes(path), record, path);
    std::string why;
    if (!FarmAnimalManager::validSave(record, why)) throw std::runtime_error(why);
    return record;
}

/// The first file of a record's chain that reads and checks whole; `binary` tells it came as bytes.
template <class T> std::optional<T> readChain(const std::string& folder, const OlderFileTexts& t, bool& binary) {
    const std::string base = folder + "/" + t.key, dat = base + ".dat", es3 = base + ".es3", bak = base + ".bak";
    binary = false;
    if (files::exists(dat)) {
        try {
            T record = checkedBinary<T>(dat);
            if (SaveLoad* saves = SaveLoad::saveOrLoad) saves->makeABackUp(dat, bak);
            binary = true;
            return record;
        } catch (const std::exception& e) {
            log::warn("{}: {}", t.loadError, e.what());
        }
    }
    try {
        if (files::exists(es3)) {
            KeyValueFile file(es3, files::readBytes(es3));
            T record{};
            std::string why;
            if (file.load(t.key, record) && FarmAnimalManager::validSave(record, why)) return record;
        }
    } catch (const std::exception&) {
        // An unreadable ".es3" only sends the chain on to the backup.
    }
    log::warn("{}", t.backupNote);
    if (files::exists(bak)) {
        try {
            T record = checkedBinary<T>(bak);
            binary = true;
            return record;
        } catch (const std::exception& e) {
            log::warn("{}: {}", t.backupError, e.what());
        }
    }
    return std::nullopt;
}

template <class T> void writeOlder(const std::string& folder, const KeyValueFile& from, const OlderFileTexts& t) {
    T record{};
    try {
        if (!from.load(t.key, record)) return;
        files::writeBytes(folder + "/" + t.key + ".dat", toBinary(record));
    } catch (const std::exception& e) {
        log::warn("{}: {}", t.saveError, e.what());
    }
}

} // namespace

void FarmAnimalManager::saveOlderFiles(const std::string& folder, const KeyValueFile& records) {
    // Houses first, as the older save wrote them.
    writeOlder<AnimalHouseSave>(folder, records, kHouseFiles);
    writeOlder<FarmAnimalSave>(folder, records, kAnimalFiles);
}

void FarmAnimalManager::loadOlderFiles(const std::string& folder, KeyValueFile& into) {
    bool binary = false;
    if (auto houses = readChain<AnimalHouseSave>(folder, kHouseFiles, binary)) {
        into.save(kHouseFiles.key, *houses);
        checkHousesOnApply = binary;
    }
    if (auto animals = readChain<FarmAnimalSave>(folder, kAnimalFiles, binary)) into.save(kAnimalFiles.key, *animals);
}

bool FarmAnimalManager::takeHouseCheckOnApply() {
    const bool check = checkHousesOnApply;
    checkHousesOnApply = false;
    return check;
}

} // namespace fm
