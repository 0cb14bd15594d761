// The island's start outside joins and travel: after a save is loaded over the regenerated island,
// the spawn point, the chunks and the global generator; the host's building interiors.
#include "engine/math/Random.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "town/TownManager.h"
#include "town/doors/ConnectToBoatEntrance.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {
namespace {
bool isZero(vec3 v) { return glm::dot(v, v) < 9.9999994e-11f; }
} // namespace

void GenerateMap::onFileLoaded() {
    searchMapForSpawnPosAndPlace();
    startChunks();
    auto& world = *WorldManager::instance();
    // The player comes back where they saved, or else where they slept; otherwise at the marker.
    if (const vec3 saved = TownManager::lastSavedPos(); !isZero(saved))
        world.spawnPos = saved + vec3(0, 1, 0);
    else if (const vec3 slept = TownManager::lastSleptPos(); !isZero(slept))
        world.spawnPos = slept + vec3(0, 1, 0);
    Random::seedFromClock();
}

void GenerateMap::startChunks() {
    if (auto* loader = ChunkLoader::instance()) loader->setEnabled(true);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->finishLoading();
}

void GenerateMap::onClientDisconnect() {
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->finishLoading();
}

void GenerateMap::placeAllBuildings() {
    auto* sharer = NetworkMapSharer::Instance;
    if (!sharer) return;
    for (const ivec2 tile : tilesToSpawnBuildingsOn) sharer->requestInterior(tile.x, tile.y);
    // An island with its town's sites has a harbour where the trader's boat can moor: its cabin's
    // floor is laid now, so the trader has somewhere to keep shop whenever the boat comes in.
    if (tilesToSpawnBuildingsOn.size() > 1)
        if (ConnectToBoatEntrance* cabin = ConnectToBoatEntrance::mainConnector()) cabin->setUpBoatFloor();
}

} // namespace fm
