/*
 * Each frame eases a remembered target toward a goal near the holder, limits its height, pulls it
 * in front of obstacles, then moves the kite body, turns it and redraws the string. Nothing flies
 * until onStart has found a body and a holder and set flying_; the first flying frame then takes
 * the body out of the hand's hierarchy. For a player the computed point goes out through a marker
 * connected to the holder's status, and the body eases toward the position read back from there. A
 * resident's kite is put straight on the computed point.
 */
#include "vehicles/toys/HandHeldKite.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFacing.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/status/CharStatusEffects.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
// Turns an easing speed per second into this frame's lerp weight. At 4 per second a 0.02 s frame
// gives 0.08; a 0.5 s frame is held to 1, so a long frame lands on the goal instead of
// overshooting.
float rate(float dt, float perSecond) { return std::clamp(dt * perSecond, 0.0f, 1.0f); }

/// Points along a gently sagging string from `from` to `to`.
void sagString(LineRenderer& line, vec3 from, vec3 to) {
    constexpr int kPoints = 9;
    line.points.resize(kPoints);
    // The droop is 6% of the straight length, so a string of 20 sags 1.2, and from about 41.7 on
    // it stays at 2.5.
    const float sag = std::min(glm::length(to - from) * 0.06f, 2.5f);
    for (int i = 0; i < kPoints; ++i) {
        const float t = static_cast<float>(i) / (kPoints - 1);
        // The factor 4t(1 - t) is 0 at both ends and 1 halfway, so the string stays attached at
        // both ends and hangs by the full sag at i = 4.
        line.points[static_cast<std::size_t>(i)] = math::lerp(from, to, t) - kUp * (sag * 4 * t * (1 - t));
    }
}
} // namespace

vec3 HandHeldKite::GetNewPosAfterRay(vec3 checkPosition) const {
    vec3 origin = object().position();
    if (myChar)
        origin = myChar->object().position() + kUp;
    else if (myAi)
        origin = myAi->position() + kUp;
    const vec3 way = checkPosition - origin;
    const float length = glm::length(way);
    // A way of no length has no direction, and dividing by it would hand the raycast an invalid
    // vector.
    if (length < 1e-5f) return checkPosition;
    RaycastHit hit;
    if (Physics::raycast(origin, way / length, hit, length, collisionLayers, Triggers::Ignore)) return hit.point;
    return checkPosition;
}

float HandHeldKite::LeftOrRight(vec3 fwd, vec3 targetDir, vec3 up) {
    // For unit vectors at right angles to `up` this is the sine of the angle between them, so a
    // full turn needs about 0.57 degrees and a half turn about 0.29.
    const float s = glm::dot(up, glm::cross(fwd, targetDir));
    if (s > 0.01f) return 1;
    if (s > 0.005f) return 0.5f;
    if (s < -0.01f) return -1;
    if (s < -0.005f) return -0.5f;
    return 0;
}

void HandHeldKite::SetKiteTurning(vec3 fwd, vec3 targetDir) {
    // LeftOrRight answers in steps of a half, so the value is eased to keep the animation from
    // snapping: from 0 toward 1, a 0.05 s frame gives 0.2.
    currentTurn = math::lerp(currentTurn, LeftOrRight(fwd, targetDir, kUp), rate(Time::delta(), 4));
    if (kiteAnimator) kiteAnimator->setFloat("Turn", currentTurn);
}

void HandHeldKite::SyncVolume() {
    if (myAudio && SoundManager::Instance) myAudio->volume = SoundManager::Instance->GetGlobalSoundVolume() * 0.1f;
}

void HandHeldKite::HandleRandomDistance(float dt) {
    // The timer starts at 10 with a limit of 3, so the first call picks a distance at once. Later
    // picks come 2 to 5 seconds apart, and currentDistance drifts slowly after them.
    if (distanceTimer >= distanceTimerMax) {
        randomDistance = Random::range(20.0f, 28.0f);
        distanceTimer = 0;
        distanceTimerMax = Random::range(2.0f, 5.0f);
    } else {
        distanceTimer += dt;
    }
    currentDistance = math::lerp(currentDistance, randomDistance, rate(dt, 0.5f));
}

vec3 HandHeldKite::playerGoal(vec3 camera, vec3 cameraForward, vec3 holderForward, bool holderMoved, bool aiming,
                              float distance) {
    // With a distance of 24, a moving holder gets a goal 8 behind the camera position, while a
    // still one gets 24 along the view. Aiming lowers the lift from 5 to 2, so the kite sits
    // closer to the line of sight.
    if (holderMoved) return camera + kUp * 5.0f - holderForward * (distance / 3);
    return camera + kUp * (aiming ? 2.0f : 5.0f) + cameraForward * distance;
}

vec3 HandHeldKite::clampHeight(vec3 target) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(target)) return target;
    // One height cell spans two world units, so x = 31 gives 15.5 and rounds to cell 16. The
    // rounded cell gets its own map check before it indexes heightMap.
    const int x = math::roundHalfEven(target.x / 2), y = math::roundHalfEven(target.z / 2);
    if (!WorldManager::isPositionOnMap(x, y)) return target;
    const float ground = static_cast<float>(world->heightMap(x, y));
    target.y = std::clamp(target.y, ground + 7, 100.0f);
    return target;
}

void HandHeldKite::onStart() {
    myChar = object().getInParents<CharStatusEffects>();
    if (!KiteToFly) return;
    applyAppearance();
    if (myChar) {
        targetPosition = KiteToFly->position();
        lastCharPos = myChar->object().position();
        // The holder's status reports this marker, which stands where this peer works the kite out to be.
        Object* marker = Scene::current().create("KiteReport", &object());
        reported_ = marker;
        // The marker is placed before ConnectKite receives it, so it is never handed over while
        // still at its creation position.
        marker->setPosition(targetPosition);
        localKitePos = targetPosition;
        myChar->ConnectKite(marker);
        flying_ = true;
    } else if (myAi) {
        targetPosition = KiteToFly->position();
        lastCharPos = myAi->position();
        flying_ = true;
    }
}

void HandHeldKite::applyAppearance() {
    EquipItemToChar* holder = object().getInParents<EquipItemToChar>();
    auto* look = KiteToFly->get<KiteAppearence>();
    if (holder && holder->itemCurrentlyHolding && look) look->SetKiteAppearence(*holder->itemCurrentlyHolding);
    // The swap may have replaced parts the animator was bound to, so it has to bind again.
    if (kiteAnimator) kiteAnimator->rebind();
}

void HandHeldKite::onEnable() {
    // listening_ prevents a second subscription when the object is enabled again. The event only
    // tells of later changes, hence the direct SyncVolume call below.
    if (SoundManager::Instance && !listening_) {
        volumeListen_ = SoundManager::Instance->onMasterChange.subscribe(this, [this] { SyncVolume(); });
        listening_ = true;
    }
    if (kiteAnimator) kiteAnimator->setFloat("Offset", Random::range(0.0f, 1.0f));
    SyncVolume();
}

void HandHeldKite::onDisable() {
    if (listening_ && SoundManager::Instance) SoundManager::Instance->onMasterChange.unsubscribe(volumeListen_);
    listening_ = false;
}

void HandHeldKite::onFrame() {
    if (!flying_ || !KiteToFly) return;
    const float dt = Time::delta();
    if (!detached_) {
        // The body flies in world space from here on.
        const vec3 at = KiteToFly->position();
        // The world pose is read before unparenting and set again afterwards, so the kite does not
        // jump when it leaves the hand.
        const quat turn = KiteToFly->rotation();
        KiteToFly->setParent(nullptr);
        KiteToFly->setPositionAndRotation(at, turn);
        detached_ = true;
    }
    if (myChar)
        playerFlightStep(dt);
    else if (myAi)
        residentFlightStep(dt);
    drawString();
}

void HandHeldKite::playerFlightStep(float dt) {
    CameraController* camera = CameraController::control;
    if (myChar->isLocalPlayer() && camera) {
        Inventory* pockets = Inventory::instance();
        // Only the holder's own peer switches the camera, and only when its mode differs from what
        // the use button asks for.
        const bool steer =
            pockets && pockets->CanMoveCharacter() && InputMaster::input && InputMaster::input->UseHeld();
        if (steer && !camera->isInAimCam())
            camera->enterAimCamera(false);
        else if (!steer && camera->isInAimCam())
            camera->exitAimCamera();
    }
    HandleRandomDistance(dt);
    const Camera* eye = Camera::main();
    const vec3 camPos = eye ? eye->object().position() : myChar->object().position();
    const vec3 camFwd = eye ? eye->object().forward() : myChar->object().forward();
    const vec3 holder = myChar->object().position();
    const bool moved = glm::length(holder - lastCharPos) >= 0.01f;
    const bool aiming = camera && camera->isInAimCam();
    const vec3 goal = playerGoal(camPos, camFwd, myChar->object().forward(), moved, aiming, currentDistance);
    targetPosition = math::lerp(targetPosition, goal, rate(dt, moved ? 2.0f : 3.0f));
    lastCharPos = holder;
    targetPosition = clampHeight(targetPosition);
    // The blocked point goes to localKitePos, not back into targetPosition, so an obstacle
    // shortens the reported place without disturbing the eased target.
    localKitePos = GetNewPosAfterRay(targetPosition);
    if (reported_) reported_->setPosition(localKitePos);
    const vec3 shared = myChar->GetNetworkKitePosition();
    // A shared position of exactly zero counts as no report; the body then stays put instead of
    // drifting to the world origin.
    if (shared != vec3(0)) KiteToFly->setPosition(math::lerp(KiteToFly->position(), shared, rate(dt, 2)));
    turnTowardHand();
}

void HandHeldKite::residentFlightStep(float dt) {
    HandleRandomDistance(dt);
    const vec3 holder = myAi->position();
    const vec3 base = holder + kUp * 6.0f;
    const bool moved = glm::length(holder - lastCharPos) >= 0.01f;
    const vec3 goal =
        moved ? base - myAi->forward() * (currentDistance / 5.5f) : base + myAi->forward() * (currentDistance / 3);
    targetPosition = math::lerp(targetPosition, goal, rate(dt, 0.5f));
    lastCharPos = holder;
    // The height limit comes first and the ray last, so an obstacle may hold the kite below the
    // minimum height. Unlike a player's target, the blocked point is kept as the start of the next
    // frame's easing.
    targetPosition = GetNewPosAfterRay(clampHeight(targetPosition));
    localKitePos = targetPosition;
    KiteToFly->setPosition(targetPosition);
    turnTowardHand();
}

void HandHeldKite::turnTowardHand() {
    // The old forward must be read before lookAt overwrites it; the difference between the two is
    // what drives the turn animation.
    const vec3 before = KiteToFly->forward();
    KiteToFly->lookAt(object().position());
    SetKiteTurning(before, KiteToFly->forward());
}

void HandHeldKite::drawString() {
    if (!kiteString) return;
    const vec3 from = stringStart ? stringStart->position() : object().position();
    sagString(*kiteString, from, KiteToFly->position());
}

void HandHeldKite::onDestroy() {
    // The body left the hand, so it goes with the held object by hand.
    if (detached_ && KiteToFly) KiteToFly->destroy();
}

void KiteAppearence::SetKiteAppearence(const InventoryItem& item) {
    if (!item.equipable) return;
    // The slot is taken by reference so the field ends up pointing at the new part. A missing slot
    // or an empty address leaves the template's part in place.
    const auto swap = [](Ref<Object>& slot, const std::string& address) {
        if (!slot || address.empty()) return;
        Object* parent = slot->parent();
        // Parent, name and local position are read while the old part is still attached, because
        // the new part takes them over.
        const std::string name = slot->name;
        const vec3 at = slot->localPosition();
        // Out of the figure at once, so the animator never binds the part that is going.
        slot->setParent(nullptr, false);
        slot->destroy();
        Object* made = Model::load(address)->spawn(parent, true);
        made->name = name;
        made->setLocalPosition(at);
        slot = made;
    };
    swap(meshRenderer, item.equipable->pathUseAltMesh);
    for (auto& tail : tails) swap(tail, item.equipable->pathShirtMesh);
}

REGISTER_BEHAVIOUR(HandHeldKite)
REGISTER_BEHAVIOUR(KiteAppearence)

} // namespace fm
