// Swimming on the surface and diving below it. Without the diving helmet a diver floats under the
// surface and sinks slowly unless Jump is held; with it the diver walks the bottom at half speed.
// Swimming and diving cost stamina every quarter second, and health once stamina is gone.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputMaster.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/movement/MoveRays.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
bool jumpHeld() { return InputMaster::input && InputMaster::input->JumpHeld(); }
} // namespace

bool CharMovement::wearingDivingHelmet() const {
    return divingHelmet >= 0 && myEquip && myEquip->headId.get() == divingHelmet;
}

namespace {
/// Divers leave the characters' layer, so the swim floor that holds swimmers up lets them through.
void setDiving(Object& body, bool diving) {
    static const int charLayer = Layers::byName("Char");
    static const int diverLayer = Layers::byName("Ignore Raycast");
    body.setLayer(diving ? diverLayer : charLayer);
}
} // namespace

void CharMovement::changeToUnderWater() {
    underWater = true;
    setDiving(object(), true);
    if (col) col->setEnabled(false);
    if (underWaterHit) underWaterHit->setActive(true);
    if (SoundManager::Instance) SoundManager::Instance->switchUnderWater(true);
    if (!wearingDivingHelmet() && myAnim) myAnim->setBool("UnderWater", true);
    CmdChangeUnderWater(true);
    if (MyRigidBody) MyRigidBody->useGravity = false;
    pickUpTimer = 0;
}

namespace {
/// The water surface is at height 1 over every water tile.
constexpr float kWaterSurface = 1;

bool overWaterTile(vec3 p) {
    WorldManager* world = WorldManager::instance();
    const int x = math::roundHalfEven(p.x / 2), y = math::roundHalfEven(p.z / 2);
    return world && WorldManager::isPositionOnMap(x, y) && world->waterMap(x, y);
}

/// The seabed under a diver by the height grid; a diver whose body passes through nothing never sinks past it.
float seabedUnder(vec3 p) {
    WorldManager* world = WorldManager::instance();
    const int x = math::roundHalfEven(p.x / 2), y = math::roundHalfEven(p.z / 2);
    if (!world || !WorldManager::isPositionOnMap(x, y)) return -1e9f;
    return static_cast<float>(world->heightMap(x, y));
}
} // namespace

void CharMovement::changeToAboveWater() {
    // Coming up, the body breaks the surface: its collider switches on standing on the swim floor, not
    // across it, where the solver could push it back down.
    if (MyRigidBody && object().position().y < kWaterSurface && overWaterTile(object().position())) {
        vec3 p = MyRigidBody->position();
        MyRigidBody->teleport({p.x, kWaterSurface, p.z});
        object().setPosition({p.x, kWaterSurface, p.z});
        MyRigidBody->setVelocity(vec3(0));
    }
    if (MyRigidBody) MyRigidBody->useGravity = true;
    underWater = false;
    setDiving(object(), false);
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
        if (!jumpHeld() && !grounded && object().position().y - step > seabedUnder(object().position()))
            moveBy(-kUp * step);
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
