#pragma once
// AnimalHouse: the record of one animal house placed on the island, and whether an animal lives in
// it. A house raises the hearts an animal can reach and keeps the rain off it.
#include "engine/assets/JsonFields.h"
#include "engine/math/Vec.h"

#include <cstdint>

namespace fm {

struct AnimalHouse {
    std::int32_t xPos = 0, yPos = 0;
    bool belongsToAnimal = false;
    FIELDS(xPos, yPos, belongsToAnimal)

    AnimalHouse() = default;
    AnimalHouse(int x, int y) : xPos(x), yPos(y) {}
    bool isAtPos(int x, int y) const { return xPos == x && yPos == y; }
    /// The object id on the house's tile (-1 off the map).
    int returnTileId() const;
    /// The house's tile in the world: (2x, the tile's height, 2y).
    vec3 returnWorldPos() const;
};

} // namespace fm
