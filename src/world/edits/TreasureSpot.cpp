// The spot a read treasure map points at: the host picks a dry, empty tile of the level the players are
// on, buries a mound there on every peer and pins the treasure's marker over it on every peer's map.
// The find under the mound is made when it is dug up, like that of any mound nobody buried.
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
/// The map's picture has one unit for every four tiles (eight world units).
constexpr float kMapUnitsPerTile = 2 * 0.125f;
constexpr int kTreasureIcon = 8;
constexpr long kMostDraws = 1'000'001;
} // namespace

std::optional<ivec2> NetworkMapSharer::MarkTreasureOnMapAndSpawn() {
    const WorldManager* world = WorldManager::instance();
    if (!world || !serverActive()) return std::nullopt;
    for (long draw = 0; draw < kMostDraws; ++draw) {
        // Two draws, x first; each in its own statement, so their order is fixed.
        const int x = Random::range(0, WorldManager::mapSize);
        const int y = Random::range(0, WorldManager::mapSize);
        if (world->heightMap(x, y) < 0 || world->onTileMap(x, y) != -1) continue;
        RpcUpdateOnTileObject(edits::kBuriedMound, x, y);
        ServerPlaceMarkerOnMap(vec2(x * kMapUnitsPerTile, y * kMapUnitsPerTile), kTreasureIcon);
        return ivec2(x, y);
    }
    // Nothing is buried then: the last tile drawn may hold something that must not be replaced.
    log::error("Couldn't find a treasure location after 1,000,000 tries");
    return std::nullopt;
}

} // namespace fm
