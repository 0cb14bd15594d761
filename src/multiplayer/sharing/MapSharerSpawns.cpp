#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/live/NPCBuildingDoors.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

void NetworkMapSharer::spawnAnAnimalOnTile(int animalCode, int xPos, int yPos) {
    if (isServer() && NetworkNavMesh::nav) NetworkNavMesh::nav->SpawnAnAnimalOnTile(animalCode, xPos, yPos);
}
void NetworkMapSharer::spawnSpecificBug(int, vec3) { notBuiltYet("release a bug at a point"); }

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
    const Object* floor = Scene::current().findTemplate(rules->tileObjectLoadInside.shopFloor);
    if (!floor) {
        log::error("requestInterior: no interior template '{}' for {}", rules->tileObjectLoadInside.shopFloor,
                   rules->key);
        return;
    }
    const vec3 at(2.0f * xPos, DisplayPlayerHouseTiles::kInteriorHeight, 2.0f * yPos);
    Object* made = Scene::current().instantiate(*floor, at, quat(1, 0, 0, 0));
    if (auto* doors = made->getInChildren<NPCBuildingDoors>(true)) {
        doors->setConnectedToBuildingId(rules->tileObjectId);
        doors->addMeshesToNavMesh();
    }
}

} // namespace fm
