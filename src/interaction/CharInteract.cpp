#include "interaction/CharInteract.h"

#include "engine/core/Fault.h"

namespace fm {

void CharInteract::breakToolReact(std::uint32_t netId) { notBuiltYet("play the tool-break reaction on a character"); }
void CharInteract::staminaFromRevival() { notBuiltYet("fill stamina after another player's revival"); }
void CharInteract::spawnCarryWorldObject(int carryId, vec3 pos, quat rotation) {
    notBuiltYet("spawn a carried object's remains");
}

} // namespace fm
