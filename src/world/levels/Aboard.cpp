/*
 * Helpers for trips taken by standing on a large object: they locate the middle of its footprint,
 * test whether the players are all within a box around a point, and tell whether the level's
 * chunks are ready. StandTrip::end resets the trip and hands the mine controls back.
 */
#include "world/levels/Aboard.h"

#include "engine/scene/Object.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <cmath>

namespace fm {

// An offset along the object's own axes, using unturned sizes. Tiles are 2 units apart, so n tiles
// have their middle at n - 1: 3 by 5 gives (2, 0, 4). Anything else yields zero.
vec3 footprintCentre(const Object& view) {
    const auto* shown = view.get<TileObjectView>();
    const auto* world = WorldManager::instance();
    const auto* rules = shown && world ? world->settingsOf(shown->tileObjectId) : nullptr;
    if (!rules || !rules->isMultiTileObject) return vec3(0);
    return vec3(static_cast<float>(rules->xSize - 1), 0, static_cast<float>(rules->ySize - 1));
}

// Gives a world position with rotation applied. Origin (10, 20), turned size 5 by 3, height 1 and
// above 2 give (24, 3, 42).
std::optional<vec3> footprintCentreOnMap(ivec2 origin, float above) {
    const auto* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(origin.x, origin.y)) return std::nullopt;
    const int id = world->onTileMap(origin.x, origin.y);
    const auto* rules = id >= 0 ? world->settingsOf(id) : nullptr;
    if (!rules || !rules->isMultiTileObject) return std::nullopt;
    // Tiles lie 2 units apart; the turned footprint covers fx by fy tiles from the origin.
    const Footprint f = rules->footprint(world->rotationMap(origin.x, origin.y));
    return vec3(2.0f * origin.x + static_cast<float>(f.xExtent - 1),
                static_cast<float>(world->heightMap(origin.x, origin.y)) + above,
                2.0f * origin.y + static_cast<float>(f.yExtent - 1));
}

// The box is aligned to the world axes and its faces count as inside.
bool insideBox(vec3 point, vec3 centre, vec3 halfExtents) {
    const vec3 d = point - centre;
    return std::abs(d.x) <= halfExtents.x && std::abs(d.y) <= halfExtents.y && std::abs(d.z) <= halfExtents.z;
}

bool everyPlayerInside(vec3 centre, vec3 halfExtents) {
    const NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (!nav) return false;
    int inside = 0;
    for (const Ref<Object>& character : nav->charsConnected)
        if (character && insideBox(character->position(), centre, halfExtents)) ++inside;
    // Empty character slots are skipped but the player count is not reduced, so a player without a
    // character keeps this false.
    return inside == nav->getPlayerCount();
}

bool levelChunksShown() {
    const WorldManager* world = WorldManager::instance();
    // No world counts as ready, so a caller waiting on this is not held up.
    return !world || world->chunkRefreshCompleted;
}

void StandTrip::end() {
    // Reset before the sharer is looked up, so it happens even when there is none.
    seconds = -1;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->canUseMineControls = true;
}

} // namespace fm
