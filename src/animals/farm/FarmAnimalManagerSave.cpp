// The owned animals and animal houses in the save. A record read back is checked whole (every kind
// an owned kind of this island, every house tile on the map) before any of it is applied, and it is
// applied once: a damaged record changes nothing and the load goes on.
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/scene/Object.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/WorldManager.h"

#include <cmath>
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
        if (r.animalVariation < -1 || r.animalVariation > 9) return why += "has no such variation", false;
        if (r.animalName.size() > kLongestName) return why += "has too long a name", false;
        if (r.animalRelationShip < 0 || r.animalRelationShip > 100 || r.animalAge < 0)
            return why += "has hearts or age out of range", false;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return why += "stands nowhere", false;
        if (!onMapOrNone(r.houseX, r.houseY)) return why += "lives in a house off the map", false;
    }
    why.clear();
    return true;
}

bool FarmAnimalManager::validSave(const AnimalHouseSave& save, std::string& why) {
    for (std::size_t i = 0; i < save.animalHouses.size(); ++i)
        if (!WorldManager::isPositionOnMap(save.animalHouses[i].xPos, save.animalHouses[i].yPos)) {
            why = "house " + std::to_string(i) + " stands off the map";
            return false;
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
