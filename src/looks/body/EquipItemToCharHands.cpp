// EquipItemToChar, the hands: every frame the body's inverse kinematics grips the held object's
// handles, or a driven vehicle's handlebars and pedals, on every peer's copy of the character.
#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "looks/equip/EquipItemToChar.h"
#include "vehicles/Vehicle.h"

namespace fm {

namespace {
/// Hands grip a little above the wrist pivot, so targets sit this far below the handle.
constexpr vec3 handOffset{0, -0.18f, 0};

IKTarget gripAt(const Object& target, float weight) {
    return {target.position() + handOffset, target.rotation(), weight, 0};
}
} // namespace

void EquipItemToChar::onIK() {
    if (!myAnim) return;
    if (rightHandPos) myAnim->setIKTarget(IKGoal::RightHand, gripAt(*rightHandPos, 1));
    if (leftHandPos && leftHandWeight > 0) myAnim->setIKTarget(IKGoal::LeftHand, gripAt(*leftHandPos, leftHandWeight));
    if (!isInVehicle()) return;
    if (lookable) myAnim->setLookAt({lookable->position(), 1, 1, 1});
    if (leftFoot) myAnim->setIKTarget(IKGoal::LeftFoot, {leftFoot->position(), leftFoot->rotation(), 1, 1});
    if (rightFoot) myAnim->setIKTarget(IKGoal::RightFoot, {rightFoot->position(), rightFoot->rotation(), 1, 1});
}

void EquipItemToChar::setVehicleHands(Vehicle* drivingVehicle) {
    if (!drivingVehicle) return;
    rightHandPos = drivingVehicle->rightHandle;
    leftHandPos = drivingVehicle->leftHandle;
    leftFoot = drivingVehicle->leftFoot;
    rightFoot = drivingVehicle->rightFoot;
    if (myAnim) myAnim->setBool("TwoArms", true);
    if (drivingVehicle->leftHandle) leftHandWeight = 1;
    inVehicle = drivingVehicle;
    lookable = drivingVehicle->lookAtPos;
}

void EquipItemToChar::stopVehicleHands() {
    inVehicle = nullptr;
    if (itemCurrentlyHolding) return;
    rightHandPos = leftHandPos = leftFoot = rightFoot = lookable = nullptr;
    if (myAnim) myAnim->setBool("TwoArms", false);
}

void EquipItemToChar::attachLeftHand() {
    Object* handle = holdingPrefab ? holdingPrefab->find("Animation/LeftHandle") : nullptr;
    leftHandPos = handle;
    leftHandWeight = handle ? 1.f : 0.f;
}

void EquipItemToChar::removeLeftHand() {
    leftHandPos = nullptr;
    leftHandWeight = 0;
}

void EquipItemToChar::setLeftHandWeight(float) {
    // Clips send a weight, but a gripping hand always grips fully.
    leftHandWeight = 1;
}

} // namespace fm
