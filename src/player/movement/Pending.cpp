/*
 * Gives a group of CharMovement's methods bodies that do nothing, so calling one leaves the
 * character's state as it was. The void methods return at once, the Routine methods end without
 * waiting a frame, and the helmet query answers no.
 */
#include "player/CharMovement.h"

namespace fm {

void CharMovement::onPhysicsStep() {}
void CharMovement::onFrame() {}
bool CharMovement::wearingDivingHelmet() const { return false; }
void CharMovement::charMoves(float, float) {}
void CharMovement::rotateCharToDir(float, float, float) {}
// The co_return is what makes this body a coroutine. With empty braces it would be a plain
// function that ends without returning its Routine, which is undefined behaviour; the other
// Routine bodies here need theirs for the same reason.
Routine CharMovement::jumpFeel() { co_return; }
void CharMovement::startAttackSpeed(float) {}
void CharMovement::charMovesForward() {}
void CharMovement::UpdateMeshRendererOffset() {}
void CharMovement::changeToUnderWater() {}
void CharMovement::changeToAboveWater() {}
Routine CharMovement::swimmingAndDivingStamina() { co_return; }
Routine CharMovement::landInWaterTimer() { co_return; }
void CharMovement::updateStandingOnLocal(std::uint32_t) {}
void CharMovement::updateStandingOn(std::uint32_t) {}
void CharMovement::forceNoStandingOn(vec3) {}
void CharMovement::getInVehicle(Vehicle*) {}
void CharMovement::getOutVehicle() {}
void CharMovement::getInVehiclePassenger() {}
void CharMovement::getOutVehiclePassenger() {}
void CharMovement::startClimbing() {}
void CharMovement::stopClimbing() {}
void CharMovement::faceClosestTarget() {}
Routine CharMovement::findClosestTargetAndFace() { co_return; }
Routine CharMovement::charAttacksForward(float, float) { co_return; }
Routine CharMovement::charLockedStill(float) { co_return; }
Routine CharMovement::knockBack(vec3, float) { co_return; }
Routine CharMovement::teleportCharToPos(std::vector<int>) { co_return; }
Routine CharMovement::ResetCanKick() { co_return; }
void CharMovement::KickABall(std::uint32_t, vec3, float) {}

} // namespace fm
