#pragma once
// The island tiles the Interact button reaches in front of a player: the tile two units ahead, then
// the tile one unit ahead, leaving out any that lie off the map. Everything used by facing it (work
// tables, boards, building sites, their prompts) looks for itself along this reach, in this order.
#include "engine/math/Vec.h"

#include <array>
#include <cstddef>

namespace fm {

class Object;

struct ReachAhead {
    std::array<ivec2, 2> tiles{};
    std::size_t count = 0;

    const ivec2* begin() const { return tiles.data(); }
    const ivec2* end() const { return tiles.data() + count; }
};

/// The tiles in front of `player` (ahead along its facing on the ground), farthest first.
ReachAhead reachAhead(const Object& player);

} // namespace fm
