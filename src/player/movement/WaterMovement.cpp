// Swimming on the surface and diving below it. Without the diving helmet a diver floats under the
// surface and sinks slowly unless Jump is held; with it the diver walks the bottom at half speed.
// Swimming and diving cost stamina every quarter second, and health once stamina is gone.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputMaster.h"
#include "player/CharMovement.h"
#include "player/movement/MoveRays.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"

namespace fm {

namespace {
bool jumpHeld() { return InputMaster::input && InputMaster::input->JumpHeld(); }
} // namespace

bool CharMovement::wearingDivingHelmet() const {
    if (divingHelmet < 0) return false;
    notBuiltYet("compare the hat slot with the player's diving helmet");
    return false;
}

void CharMovement::changeToUnderWater() {
    underWater = true;
    if (col) col->setEnabled(false);
    if (underWaterHit) underWaterHit->setActive(true);
    if (SoundManager::Instance) SoundManager::Instance->switchUnderWater(true);
    if (!wearingDivingHelmet() && myAnim) myAnim->setBool("UnderWater", true);
    CmdChangeUnderWater(true);
    if (MyRigidBody) MyRigidBody->useGravity = false;
    pickUpTimer = 0;
}

void CharMovement::changeToAboveWater() {
    if (MyRigidBody) MyRigidBody->useGravity = true;
    underWater = false;
    if (col) col->setEnabled(true);
    if (underWaterHit) underWaterHit->setActive(false);
    if (SoundManager::Instance) SoundManager::Instance->switchUnderWater(false);
    if (myAnim) myAnim->setBool("UnderWater", false);
    CmdChangeUnderWater(false);
}

void CharMovement::underWaterBranch(vec3 d, vec3 v) {
    const float step = Time::fixedDelta();
    MyRigidBody->setVelocity(vec3(0));
    if (!wearingDivingHelmet()) {
        if (!jumpHeld() && !grounded) moveBy(-kUp * step);
        moveBy(v / 4.5f * swimDif * step);
        return;
    }
    if (myAnim) myAnim->setBool("UnderWater", false);
    grounded = Physics::checkSphere(object().position(), 0.1f, jumpLayers, Triggers::Ignore);
    if (!jumpHeld() && !grounded) moveBy(-kUp * 1.5f * step);
    if (stepUp(d, v)) return;
    if (blockedAhead(d)) return;
    moveBy(v * 0.5f * swimDif * step);
}

void CharMovement::swimBranch(vec3 v) {
    const float step = Time::fixedDelta();
    moveBy(v / (landedInWater ? 6.0f : 3.0f) * swimDif * step);
    if (InJump) return;
    RaycastHit hit;
    if (Physics::raycast(object().position() + kUp, object().forward(), hit, capsuleRadius() + 0.25f, jumpLayers,
                         Triggers::Ignore) &&
        moveRays::isLadder(hit))
        startClimbing();
}

/// Stamina a quarter second of swimming costs: aids halve it or better, diving doubles it.
static float swimCharge(bool helmet, bool board, bool under) {
    if (helmet || board) return under ? -0.25f : -0.1f;
    return under ? -0.5f : -0.25f;
}

Routine CharMovement::swimmingAndDivingStamina() {
    int ticks = 0;
    while (true) {
        if (!swimming) {
            co_await nextFrame();
            continue;
        }
        if (StatusManager* status = StatusManager::manage) {
            status->changeStamina(swimCharge(wearingDivingHelmet(), usingBoogieBoard, underWater));
            if (status->stamina == 0) {
                if (ticks == 4) {
                    status->changeStatus(-1, 0);
                    ticks = 0;
                } else {
                    ++ticks;
                }
            }
        }
        co_await seconds(0.25);
    }
}

Routine CharMovement::landInWaterTimer() {
    landedInWater = true;
    float t = 0.65f;
    while (true) {
        t -= Time::delta();
        co_await nextFrame();
        if (!swimming || t < 0) break;
    }
    landedInWater = false;
}

} // namespace fm
