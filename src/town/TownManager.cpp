/*
 * Sets up and clears the town state of one peer, and answers questions about interiors and shop
 * floors. Creation publishes the manager and empties the shared floor table; the later start step
 * hides the window and sorts the world's object settings into lists of seats and tilled crops. The
 * interior bookkeeping works on building tiles: adding one may also set off the base tent's
 * first-day scene, and an upgrade takes it off the list again.
 */
#include "town/TownManager.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/live/NPCBuildingDoors.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

TownManager* TownManager::manage = nullptr;
std::array<Ref<NPCBuildingDoors>, 28> TownManager::allShopFloors;

void registerTownSaves();

void TownManager::onCreate() {
    manage = this;
    recyclingBoxPos = {-1, -1};
    // The table is static and outlives any one manager, so floors left from an earlier town are
    // dropped here; a floor must register after this point to be found.
    for (auto& floor : allShopFloors) floor = {};
    registerTownSaves();
}

void TownManager::onStart() {
    wireWindow();
    if (townManagerWindow) townManagerWindow->setActive(false);
    // The residents' idling looks for seats and tilled crops around them.
    allTownSeats.clear();
    allCropsTypes.clear();
    if (WorldManager* world = WorldManager::instance())
        for (int id = 0; id < static_cast<int>(world->allObjectSettings.size()); ++id) {
            const TileObjectSettings* rules = world->settingsOf(id);
            if (!rules || rules->inert) continue;
            if (rules->hasFurniture && rules->furniture.isSeat) allTownSeats.push_back(id);
            if (rules->growthStages > 0 && rules->growth.needsTilledSoil) allCropsTypes.push_back(id);
        }
}

void TownManager::onDestroy() {
    // A newer manager may already have taken the pointer, and then it must keep it.
    if (manage == this) manage = nullptr;
}

void TownManager::resetTown() {
    recyclingBoxPos = {-1, -1};
    buildingsRequested.clear();
    // Clearing this flag lets the first-placement scene run once more in the next town.
    baseTentFirstPlace = false;
    sleepInsideHouse = {-1, -1};
    savedInside = {-1, -1};
    savedRot = 0;
    lastSleptPosition = lastSavedPosition = vec3(0);
    beautyLevels.fill(0);
    moneySpentInTownTotal = 0;
}

std::string TownManager::baseTentPlaceable() const {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* tent = pockets ? pockets->item(pockets->idOfKey(baseTentItem)) : nullptr;
    return tent ? tent->placeable : std::string();
}

NPCBuildingDoors* TownManager::shopFloor(int location) {
    // With 28 entries, 0 to 27 are valid; -1 and 28 both give null. The negative test must precede
    // the cast to an unsigned index.
    if (location < 0 || location >= static_cast<int>(allShopFloors.size())) return nullptr;
    return allShopFloors[static_cast<std::size_t>(location)].get();
}

bool TownManager::hasShopFloor(int location) { return shopFloor(location) != nullptr; }

bool TownManager::checkIfBuildingInteriorHasBeenRequested(int xPos, int yPos) const {
    return std::find(buildingsRequested.begin(), buildingsRequested.end(), std::array<int, 2>{xPos, yPos}) !=
           buildingsRequested.end();
}

void TownManager::addBuildingAlreadyRequested(int xPos, int yPos) {
    WorldManager* world = WorldManager::instance();
    const int baseTent = ObjectTables::objectId(baseTentPlaceable());
    // The map check comes before the tile read, and a negative id, meaning no known tent object,
    // is never compared with a tile.
    if (world && baseTent >= 0 && WorldManager::isPositionOnMap(xPos, yPos) && world->onTileMap(xPos, yPos) == baseTent)
        checkIfBaseTentFirstPlace();
    buildingsRequested.push_back({xPos, yPos});
}

void TownManager::removeBuildingAlreadyRequestedOnUpgrade(int xPos, int yPos) {
    // Erases a single entry, so a tile listed twice still counts as requested after one call.
    auto it = std::find(buildingsRequested.begin(), buildingsRequested.end(), std::array<int, 2>{xPos, yPos});
    if (it != buildingsRequested.end()) buildingsRequested.erase(it);
}

bool TownManager::checkIfInMovingBuildingForSleep() const {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    WorldManager* world = WorldManager::instance();
    if (!sharer || !world || sharer->movingBuilding.get() == -1) return false;
    if (savedInside[0] == -1 || savedInside[1] == -1 || !WorldManager::isPositionOnMap(savedInside[0], savedInside[1]))
        return false;
    // Compares object ids, not positions: with 12 being moved, a saved tile holding 12 gives true.
    return world->onTileMap(savedInside[0], savedInside[1]) == sharer->movingBuilding.get();
}

REGISTER_BEHAVIOUR(TownManager)

} // namespace fm
