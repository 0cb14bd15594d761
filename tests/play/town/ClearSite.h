#pragma once
// Where a three-by-three building can go down near a tile: level, dry ground above the sea with
// nothing standing on it.
#include "support/BuildingSite.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"

#include <optional>

namespace fm::test {

inline std::optional<glm::ivec2> clearSiteNear(glm::ivec2 from, int reach = 30) {
    const WorldManager& world = *WorldManager::instance();
    return nearestWhere(from, reach, [&](glm::ivec2 t) { return clearForBuilding(world, t); });
}

} // namespace fm::test
