// Glinting sand: each morning the tide leaves a few old coins just under the island's dry beach sand,
// which catch the light where they lie. A metal detector sings over them; any tool that turns the sand
// over finds the coin, and plain sand is left behind.
#include "engine/math/Random.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "world/edits/TileEdits.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileTypes.h"

namespace fm {

namespace {
constexpr int kGlintsPerMorning = 2;
constexpr int kDrawsPerMorning = 400;
} // namespace

bool BuriedManager::canGlint(int x, int y) {
    const WorldManager* w = WorldManager::instance();
    return w && WorldManager::isPositionOnMap(x, y) && w->tileTypeMap(x, y) == TileTypes::Sand && !w->waterMap(x, y) &&
           w->heightMap(x, y) >= 0 && w->onTileMap(x, y) == -1;
}

int BuriedManager::washUpGlintingSand() {
    WorldManager* w = WorldManager::instance();
    NetworkMapSharer* s = NetworkMapSharer::Instance;
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (!w || !s || !edits::actsAsHost() || !w->validGroundId(kGlintingSand)) return 0;
    // Only the home island has a tide line of its own; the mine and the visiting island are made anew.
    if (clock && (clock->underGround.get() || clock->offIsland.get())) return 0;
    int washed = 0;
    for (int draw = 0; draw < kDrawsPerMorning && washed < kGlintsPerMorning; ++draw) {
        const int x = Random::range(0, WorldManager::mapSize);
        const int y = Random::range(0, WorldManager::mapSize);
        if (!canGlint(x, y)) continue;
        // The sand is kept under the glint, and comes back once the coin is dug out.
        w->tileTypeStatusMap(x, y) = TileTypes::Sand;
        w->tileTypeChunkHasChanged(x, y);
        s->RpcUpdateTileType(kGlintingSand, x, y);
        ++washed;
    }
    return washed;
}

} // namespace fm
