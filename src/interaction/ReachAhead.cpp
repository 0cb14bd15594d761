/*
 * Samples points along the player's flattened facing, which is not renormalised, so a tilted
 * facing reaches less far; points off the map are skipped.
 */
#include "interaction/ReachAhead.h"

#include "engine/scene/Object.h"
#include "world/grid/WorldManager.h"

namespace fm {

ReachAhead reachAhead(const Object& player) {
    ReachAhead reach;
    vec3 ahead = player.forward();
    ahead.y = 0;
    for (float units : {2.0f, 1.0f}) {
        const vec3 point = player.position() + ahead * units;
        if (WorldManager::isPositionOnMap(point)) reach.tiles[reach.count++] = WorldManager::tileOf(point);
    }
    return reach;
}

} // namespace fm
