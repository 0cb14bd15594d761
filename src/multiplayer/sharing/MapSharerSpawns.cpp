#include "animals/bugs/BugTypes.h"
#include "engine/core/Fault.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "town/doors/LoadBuildingInsides.h"
#include "town/houses/HouseManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

void NetworkMapSharer::spawnAnAnimalOnTile(int animalCode, int xPos, int yPos) {
    if (isServer() && NetworkNavMesh::nav) NetworkNavMesh::nav->SpawnAnAnimalOnTile(animalCode, xPos, yPos);
}
void NetworkMapSharer::spawnSpecificBug(int bugId, vec3 position) {
    if (isServer()) BugTypes::spawnSpecificBug(bugId, position);
}

// The host sets a building's inside up once: its floor (with the places residents walk to) under the
// building, registered for the building's work place. A house's room is laid out by its own display.
void NetworkMapSharer::requestInterior(int xPos, int yPos) {
    HouseManager* houses = HouseManager::manage;
    WorldManager* world = WorldManager::instance();
    if (!houses || !world || !HouseManager::hasInterior(xPos, yPos)) return;
    auto& requested = houses->buildingsRequested;
    if (std::find(requested.begin(), requested.end(), ivec2(xPos, yPos)) != requested.end()) return;
    requested.emplace_back(xPos, yPos);
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(xPos, yPos));
    if (!rules->tileObjectLoadInside.any()) return;
    LoadBuildingInsides::serverSpawnsInteriorAndKeeper(rules->tileObjectLoadInside.shopFloor,
                                                       LoadBuildingInsides::interiorPosition(xPos, yPos), xPos, yPos);
}

} // namespace fm
