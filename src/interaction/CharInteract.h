#pragma once
// CharInteract: what a player does to the world in front of it: tools, carrying and reviving others.
// Until this part of the game is built, its operations only say so.
#include "engine/math/Vec.h"
#include <cstdint>

namespace fm {

class CharInteract {
public:
    /// Play the tool-break reaction on a character.
    static void breakToolReact(std::uint32_t netId);
    /// Fill stamina after another player's revival.
    static void staminaFromRevival();
    /// Spawn a carried object's remains.
    static void spawnCarryWorldObject(int carryId, vec3 pos, quat rotation);
};

} // namespace fm
