// Animal houses on the host: a placed house is registered and given its floor, a removed one frees
// its animal, and an animal without a house claims the first free one of its kind close by.
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalHouseFloor.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NavMeshSourceTag.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace fm {
namespace {

/// How near a free house must be for an animal to claim it, in world units.
constexpr float kClaimReach = 30;

// Gives the settings of the object on a tile only when that object is an animal house, so callers
// can use the result as a yes or no. The result is null with no world, off the map, or over any
// other object. The bounds test comes before the tile map is read.
const TileObjectSettings* houseRulesAt(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return nullptr;
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(x, y));
    return rules && rules->animalHouse.isAnimalHouse ? rules : nullptr;
}

/// The house object a kind lives in, or -1.
int houseKindOf(int species) {
    // The house is named on the kind's template, so it is the same for every animal of that kind.
    // The result is also -1 with no manager, no template, no farm animal part, or an empty house
    // name.
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(species) : nullptr;
    const FarmAnimal* part = source ? source->get<FarmAnimal>() : nullptr;
    return part && !part->animalHouse.empty() ? ObjectTables::objectId(part->animalHouse) : -1;
}

} // namespace

// A tile is two world units wide, so tile (10, 7) at height 3 gives (20, 3, 14). Off the map the
// height falls back to 0.
vec3 AnimalHouse::returnWorldPos() const {
    const WorldManager* world = WorldManager::instance();
    const float height =
        world && WorldManager::isPositionOnMap(xPos, yPos) ? static_cast<float>(world->heightMap(xPos, yPos)) : 0;
    return {2.0f * xPos, height, 2.0f * yPos};
}

// Reads the map on each call, so the answer follows whatever object stands there now, not the one
// that was registered.
int AnimalHouse::returnTileId() const {
    const WorldManager* world = WorldManager::instance();
    return world && WorldManager::isPositionOnMap(xPos, yPos) ? world->onTileMap(xPos, yPos) : -1;
}

// Both halves can run for one change: when one house kind replaces another, the old one is removed
// at once and the new one is registered a frame later. An unchanged id returns early, so a change
// of rotation alone does nothing here.
void FarmAnimalManager::CheckIfIsFarmAnimalHouse(int x, int y, int oldId, int newId, int rotation) {
    FarmAnimalManager* manager = manage;
    if (!manager || !Network::isHost() || oldId == newId) return;
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* was = world ? world->settingsOf(oldId) : nullptr;
    if (was && was->animalHouse.isAnimalHouse) manager->removeAnimalHouse(x, y);
    const TileObjectSettings* now = world ? world->settingsOf(newId) : nullptr;
    if (now && now->animalHouse.isAnimalHouse)
        manager->startRoutine(manager->registerHouseNextFrame(x, y, newId, rotation));
}

// The map is read again after the wait. A result from houseRulesAt proves that the world exists,
// which is why the instance is then used without a check of its own.
Routine FarmAnimalManager::registerHouseNextFrame(int x, int y, int houseId, int rotation) {
    co_await nextFrame();
    // Gone again within the frame: nothing to register.
    if (!houseRulesAt(x, y) || WorldManager::instance()->onTileMap(x, y) != houseId) co_return;
    createNewAnimalHouseWithHouseId(x, y, houseId, rotation);
}

void FarmAnimalManager::createNewAnimalHouseWithHouseId(int xPos, int yPos, int newHouseId, int rotation) {
    if (AnimalHouse* existing = findHouseById(xPos, yPos)) {
        // Registered again where a house already stands: the floor is replaced and the claim of the
        // animal that lives there stays.
        const bool owned =
            std::any_of(farmAnimalDetails.begin(), farmAnimalDetails.end(),
                        [&](const FarmAnimalDetails& r) { return r.houseX == xPos && r.houseY == yPos; });
        // The old floor must go before the new one is placed: both carry the same tile and source
        // name, so a later removal would take the new tags too. This call leaves animalHouses
        // alone, so the pointer to the existing entry stays valid.
        removeNavmeshOnHouseRemoval(xPos, yPos);
        *existing = AnimalHouse(xPos, yPos);
        // The assignment above replaces the whole entry, so the claim worked out from the animals'
        // records is written back after it.
        existing->belongsToAnimal = owned;
        placeNavmeshOnHouseFloor(xPos, yPos, newHouseId, rotation);
        return;
    }
    // The entry and its floor come before the loop below, because findHouseForAnimal searches
    // animalHouses and then returns the floor on that tile.
    animalHouses.emplace_back(xPos, yPos);
    placeNavmeshOnHouseFloor(xPos, yPos, newHouseId, rotation);
    for (std::size_t i = 0; i < farmAnimalDetails.size(); ++i) {
        FarmAnimalDetails& record = farmAnimalDetails[i];
        if (record.hasHouse()) continue;
        if (FarmAnimal* live = record.liveAnimal()) live->animalFindsSleepSpot(record);
    }
}

// An id of -1 means whatever object the map holds on the tile, and a rotation of -1 keeps the one
// stored in the map.
void FarmAnimalManager::placeNavmeshOnHouseFloor(int xPos, int yPos, int houseId, int rotation) {
    WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    if (houseId == -1) houseId = world->onTileMap(xPos, yPos);
    if (houseId < 0) return;
    if (rotation != -1) world->rotationMap(xPos, yPos) = rotation;
    const TileObjectSettings* rules = world->settingsOf(houseId);
    if (!rules || rules->animalHouse.houseNavTileFloor.empty()) return;
    // The view is borrowed only to learn where the house stands and how it is turned. Both are
    // copied before it is given back, and no return lies between taking and giving back.
    TileObjectView* view = TileObjectView::take(houseId);
    if (!view) return;
    view->setXAndY(xPos, yPos);
    const vec3 at = view->object().position();
    const quat turn = view->object().rotation();
    TileObjectView::giveBack(view);
    const Object* source = Scene::current().findTemplate(rules->animalHouse.houseNavTileFloor);
    if (!source || !source->get<FarmAnimalHouseFloor>()) return;
    Object* made = Scene::current().instantiate(*source, at, turn, &object());
    FarmAnimalHouseFloor* floor = made->get<FarmAnimalHouseFloor>();
    floor->setBridge(xPos, yPos);
    // The tile is the key by which returnFarmAnimalHouseFloor and removeNavmeshOnHouseRemoval find
    // this floor again.
    floor->xPos = xPos;
    floor->yPos = yPos;
    houseFloors.emplace_back(floor);
    std::vector<NavMeshSourceTag*> tags;
    made->getAllInChildren(tags, true);
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    for (NavMeshSourceTag* tag : tags) {
        // The name is built from the tile, and removal picks out the tags of this house by that
        // same name.
        tag->object().name = FarmAnimalHouseFloor::sourceName(xPos, yPos);
        tag->forceStartForAnimalFloor(floor->navArea());
        if (nav) nav->animalHouseFloorMeshes.emplace_back(tag);
    }
    // One rebuild after the loop covers all the tags of the floor.
    if (nav) nav->forceRebuild();
}

void FarmAnimalManager::removeNavmeshOnHouseRemoval(int xPos, int yPos) {
    const std::string name = FarmAnimalHouseFloor::sourceName(xPos, yPos);
    if (NetworkNavMesh* nav = NetworkNavMesh::nav) {
        std::erase_if(nav->animalHouseFloorMeshes, [&](const Ref<NavMeshSourceTag>& tag) {
            // An empty reference gives true and is dropped on the way, while a live tag of another
            // house gives false and stays.
            if (!tag || tag->object().name != name) return !tag;
            tag->disableIt();
            return true;
        });
        nav->forceRebuild();
    }
    const auto floor = std::find_if(houseFloors.begin(), houseFloors.end(), [&](const Ref<FarmAnimalHouseFloor>& f) {
        return f && f->xPos == xPos && f->yPos == yPos;
    });
    if (floor == houseFloors.end()) return;
    (*floor)->object().destroy();
    houseFloors.erase(floor);
}

// Claims are cleared first, even when no house is registered on the tile. The floor is removed
// only if a registered entry was found.
void FarmAnimalManager::removeAnimalHouse(int xPos, int yPos) {
    for (FarmAnimalDetails& record : farmAnimalDetails)
        if (record.houseX == xPos && record.houseY == yPos) {
            record.clearFromHouse();
            if (FarmAnimal* live = record.liveAnimal()) live->forgetSleepSpot();
        }
    const auto house = std::find_if(animalHouses.begin(), animalHouses.end(),
                                    [&](const AnimalHouse& h) { return h.isAtPos(xPos, yPos); });
    if (house == animalHouses.end()) return;
    animalHouses.erase(house);
    removeNavmeshOnHouseRemoval(xPos, yPos);
}

void FarmAnimalManager::checkForInvalidHousesAndRemove() {
    for (std::size_t i = 0; i < animalHouses.size();) {
        const AnimalHouse& house = animalHouses[i];
        if (houseRulesAt(house.xPos, house.yPos)) {
            ++i;
            continue;
        }
        // The index stays put, because the next house moves into the freed place: with A, B, C and
        // B gone, index 1 is checked again and holds C. The coordinates are passed by value, so
        // they outlast the erased entry.
        removeAnimalHouse(house.xPos, house.yPos);
    }
}

FarmAnimalHouseFloor* FarmAnimalManager::returnFarmAnimalHouseFloor(int xPos, int yPos) const {
    for (const Ref<FarmAnimalHouseFloor>& floor : houseFloors)
        if (floor && floor->xPos == xPos && floor->yPos == yPos) return floor.get();
    return nullptr;
}

// An animal that has a house gets that house's floor without a search. Null can mean that no house
// was found, or that the house has no floor placed.
FarmAnimalHouseFloor* FarmAnimalManager::findHouseForAnimal(FarmAnimalDetails& details, vec3 position) {
    if (details.hasHouse()) return returnFarmAnimalHouseFloor(details.houseX, details.houseY);
    const int kind = houseKindOf(details.animalId);
    if (kind < 0) return nullptr;
    // The first match in list order wins, not the nearest: a house 25 units away that is listed
    // first is taken before one at 5.
    for (AnimalHouse& house : animalHouses) {
        if (house.belongsToAnimal || house.returnTileId() != kind) continue;
        // The distance must be under 30 and includes height. On level ground 14 tiles (28 units)
        // is in reach and 15 tiles (30 units) is not.
        if (glm::length(house.returnWorldPos() - position) >= kClaimReach) continue;
        details.moveIntoAnimalHouse(house.xPos, house.yPos);
        return returnFarmAnimalHouseFloor(house.xPos, house.yPos);
    }
    return nullptr;
}

void FarmAnimalManager::placeFloorsOfLoadedHouses() {
    // Houses that already have a floor are skipped, so a repeated call adds no second one. Passing
    // -1 twice takes both the id and the rotation from the map.
    for (const AnimalHouse& house : animalHouses)
        if (!returnFarmAnimalHouseFloor(house.xPos, house.yPos))
            placeNavmeshOnHouseFloor(house.xPos, house.yPos, -1, -1);
}

} // namespace fm
