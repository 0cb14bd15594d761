// The supply crate by the landing of a new island: the first container a newcomer finds, before any
// chest is made. The host puts it down as a change of the island once the island is built, so it is
// saved with the island and sent to joining players with their chunks; the island's generation (and
// so every island of a seed) stays as it was.
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "items/containers/ContainerManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {
namespace {
constexpr const char* kCrateKey = "supplyCrate";

// Bare land level with the landing, in a chunk nobody has changed yet.
bool freshLandAt(const WorldManager& world, int x, int y, int height) {
    if (!WorldManager::isPositionOnMap(x, y) || world.waterMap(x, y) || world.heightMap(x, y) != height) return false;
    if (world.chunkChangedMap(x / WorldManager::chunkSize, y / WorldManager::chunkSize)) return false;
    const int code = world.onTileMap(x, y);
    if (code == -1) return true;
    const TileObjectSettings* rules = code >= 0 ? world.settingsOf(code) : nullptr;
    return rules && rules->isGrass;
}
} // namespace

Routine ContainerManager::placeLandingCrate() {
    // A loaded island's records (its date among them) are applied once hosting has started.
    for (int frame = 0; frame < 30; ++frame) co_await nextFrame();
    for (int frame = 0; frame < 3600; ++frame) {
        const GenerateMap* generator = GenerateMap::instance();
        if (generator && !generator->generating && generator->landmarks.startingDockPosition != ivec2(-1, -1)) break;
        co_await nextFrame();
    }
    WorldManager* world = WorldManager::instance();
    const GenerateMap* generator = GenerateMap::instance();
    const int crate = ObjectTables::objectId(kCrateKey);
    if (!world || !generator || crate < 0 || !Network::isHost() || world->onTileMap.empty()) co_return;
    // Only an island on its first day, whose landing nobody has touched, gets one.
    if (world->day != 1 || world->week != 1 || world->month != 1 || world->year != 1) co_return;
    const ivec2 dock = generator->landmarks.startingDockPosition;
    if (dock.x < 3) co_return;
    const int height = world->heightMap(dock.x - 1, dock.y);
    // Beside the first fence post, inside the landing, leaving its middle free to walk up.
    for (const ivec2 tile : {ivec2(dock.x - 2, dock.y), ivec2(dock.x - 3, dock.y)}) {
        if (!freshLandAt(*world, tile.x, tile.y, height)) continue;
        world->onTileMap(tile.x, tile.y) = crate;
        world->onTileStatusMap(tile.x, tile.y) = 0;
        world->rotationMap(tile.x, tile.y) = 2;
        world->onTileChunkHasChanged(tile.x, tile.y);
        world->addToChunksToRefreshList(tile.x, tile.y);
        co_return;
    }
}

} // namespace fm
