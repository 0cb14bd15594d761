#include "tools/MeleeAttacks.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

void MeleeAttacks::turnOnLookLockForFramesWithoutUsing(int) {
    notBuiltYet("MeleeAttacks::turnOnLookLockForFramesWithoutUsing: hold the facing for some frames");
}
void MeleeAttacks::attack() { notBuiltYet("MeleeAttacks::attack: hit what is in reach"); }
void MeleeAttacks::lockPosForFrames(int) { notBuiltYet("MeleeAttacks::lockPosForFrames: hold the position"); }
void MeleeAttacks::toolDoesDamageToolPosNo(int) {
    notBuiltYet("MeleeAttacks::toolDoesDamageToolPosNo: damage tiles from a hit point");
}
void MeleeAttacks::playSwordSwingSound() { notBuiltYet("MeleeAttacks::playSwordSwingSound: the swoosh"); }
void MeleeAttacks::playSwingPartsForFrames() { notBuiltYet("MeleeAttacks::playSwingPartsForFrames: the trail"); }

REGISTER_BEHAVIOUR(MeleeAttacks)

} // namespace fm
