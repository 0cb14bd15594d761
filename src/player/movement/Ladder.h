#pragma once
// Ladder: the climbable part of a ladder tile object. The tile connection logic tells it how many
// levels it must span (the height difference to the tile it faces); it shows that many segments and
// sizes its collider to match, so a player walking into it climbs exactly to the top.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class Ladder : public Behaviour {
public:
    /// Segments from the bottom up.
    std::vector<Ref<Object>> ladderLevels;
    /// The climbable collider, sized by the level.
    Ref<Object> ladderCollider;
    FIELDS(ladderLevels, ladderCollider)

    void SetToLevel(int level);
};

} // namespace fm
