/*
 * On the host, goes through a list of positions and swaps each tile that still holds the awake
 * shark statue for the quiet one.
 */
#include "generation/visit/GenerateVisitingIsland.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"

namespace fm {

void NetworkMapSharer::TurnOffAllSharkStatues(const std::vector<vec2>& statuePositions) {
    const auto* generator = GenerateVisitingIsland::Instance;
    const auto* world = WorldManager::instance();
    if (!generator || !world || !serverActive()) return;
    const int awake = generator->sharkStatueId(), quiet = generator->normalSharkStatueId();
    if (awake < 0 || quiet < 0) return;
    for (const vec2 position : statuePositions) {
        const int x = static_cast<int>(position.x), y = static_cast<int>(position.y);
        // The fallback of -1 cannot match, since a negative awake id has already returned.
        if (world->onTileMap.get(x, y, -1) == awake) RpChangeOnTileObjectNoDrop(quiet, x, y);
    }
}

} // namespace fm
