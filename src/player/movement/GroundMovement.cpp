// The physics step of the local player's body: who moves at all, the speed model, turning toward the
// stick relative to the camera, walking with the automatic step-up and the wall rays, and the jump.
// The water and ladder branches live beside this file.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "player/movement/MoveRays.h"
#include "player/status/StatusManager.h"
#include "vehicles/Vehicle.h"

namespace fm {

namespace {
float stepTime() { return Time::fixedDelta(); }
bool fainted() { return StatusManager::manage && StatusManager::manage->dead; }
bool tired() { return StatusManager::manage && StatusManager::manage->tired; }
} // namespace

void CharMovement::onPhysicsStep() {
    if (!isLocalPlayer() || fainted() || !MyRigidBody) return;
    // A driver sits at the seat once climbing in is over; the vehicle carries the body from then on.
    if (driving && driving->mountingAnimationComplete && driving->driversPos) {
        object().setPosition(driving->driversPos->position());
        object().setRotation(driving->driversPos->rotation());
    }
    // Seated or lying, the body eases onto the seat point and stays there until the player gets up.
    if (CharPickUp* seat = get<CharPickUp>(); seat && seat->sitting) {
        seat->easeOntoSeat(stepTime());
        if (myAnim) myAnim->setFloat("WalkSpeed", 0);
        return;
    }
    if (!driving && easeOutOfSolids()) return;
    // With a window open, or at the wheel, the stick does not walk the body: the legs settle instead.
    Inventory* pockets = Inventory::instance();
    const CharPickUp* seat = get<CharPickUp>();
    const bool riding = driving || (seat && seat->vehiclePassengerId != 0);
    if (riding || (pockets && !pockets->CanMoveCharacter())) {
        if (myAnim && !(driving && driving->animateCharAsWell))
            myAnim->setFloat("WalkSpeed", math::lerp(myAnim->getFloat("WalkSpeed"), 0, stepTime() * 2));
        return;
    }
    standingOnCheck();
    vec2 stick = InputMaster::input ? InputMaster::input->getLeftStick() : vec2(0);
    // While something is being placed the stick moves its ghost, not the player.
    if (const CharInteract* interact = get<CharInteract>(); interact && interact->IsPlacingDeed) stick = vec2(0);
    if (attackLock) {
        if (myAnim) myAnim->setFloat("WalkSpeed", math::lerp(myAnim->getFloat("WalkSpeed"), 0, stepTime() * 5));
        if (moveLockRotateSlow) rotateCharToDir(stick.x, stick.y, 1);
        return;
    }
    charMoves(stick.x, stick.y);
}

float CharMovement::targetSpeed(bool moving) const {
    if (!moving) return 5;
    if ((tired() && !usingHangGlider) || sneaking) return 5;
    if (swimming) return 9;
    return 9 + runDif;
}

void CharMovement::charMoves(float xSpeed, float zSpeed) {
    const float step = stepTime();
    if (InputMaster::input && InputMaster::input->SprintHeld()) {
        xSpeed *= 0.5f;
        zSpeed *= 0.5f;
    }
    const bool moving = xSpeed != 0 || zSpeed != 0;
    CurrentSpeed = math::lerp(CurrentSpeed, targetSpeed(moving), step * 2);
    if (!rotationLock) rotateCharToDir(xSpeed, zSpeed, CurrentSpeed < 3 ? 4.0f : 7.0f);

    vec3 forward = cameraContainer ? cameraContainer->forward() : kForward;
    vec3 right = cameraContainer ? cameraContainer->right() : kRight;
    forward.y = right.y = 0;
    forward = math::normalized(forward);
    right = math::normalized(right);
    vec3 d = forward * zSpeed + right * xSpeed;
    if (glm::dot(d, d) > 1) d = glm::normalize(d);
    const vec3 v = d * CurrentSpeed;

    MyRigidBody->useGravity = !climbingLadder;
    if (climbingLadder)
        ladderBranch(xSpeed, zSpeed);
    else if (underWater)
        underWaterBranch(d, v);
    else if (swimming)
        swimBranch(v);
    else
        groundBranch(d, v);
    animateWalk(xSpeed, zSpeed, moving);
}

void CharMovement::animateWalk(float x, float z, bool moving) {
    const float step = stepTime();
    animSpeed = math::lerp(animSpeed, std::min(std::abs(x) + std::abs(z), 1.0f), step * 10);
    if (tired() || sneaking) animSpeed /= 1.2f;
    if (!myAnim) return;
    myAnim->setBool("Swimming", swimming);
    if (swimming)
        runningMultipier = math::lerp(runningMultipier, 1, step);
    else if (!grounded || attackLock)
        runningMultipier = math::lerp(runningMultipier, 0, step * 2);
    else if (moving)
        runningMultipier = math::lerp(runningMultipier, 2, step * 5);
    else
        runningMultipier = math::lerp(runningMultipier, 1, step);
    myAnim->setFloat("WalkSpeed", runningMultipier * animSpeed);
}

bool CharMovement::stepUp(vec3 d, vec3 v) {
    if (!canClimb || InJump) return false;
    const vec3 pos = object().position();
    if (!Physics::raycast(pos, d, capsuleRadius() + 0.35f, autoWalkLayer, Triggers::Ignore)) return false;
    if (!Physics::raycast(pos + kUp * 1.35f + d, -kUp, 0.55f, autoWalkLayer, Triggers::Ignore)) return false;
    MyRigidBody->movePosition(MyRigidBody->position() + (v + kUp * 25.0f) * stepTime());
    return true;
}

bool CharMovement::blockedAhead(vec3 d) {
    const vec3 pos = object().position();
    const float reach = capsuleRadius() + 0.15f;
    RaycastHit hit;
    if (!InJump) {
        if (Physics::raycast(pos + kUp, object().forward(), hit, reach, jumpLayers, Triggers::Ignore)) {
            if (moveRays::isLadder(hit)) startClimbing();
            return true;
        }
        return moveRays::bothWallRaysHit(pos + kUp, wallCheck1.get(), wallCheck2.get(), reach, jumpLayers);
    }
    if (Physics::raycast(pos, d, hit, reach, jumpLayers, Triggers::Ignore)) {
        if (jumpFalling && moveRays::isLadder(hit)) {
            log::info("Climbed ladder in a jump");
            startClimbing();
        }
        return true;
    }
    const vec3 side = object().right() / 3.0f;
    return Physics::raycast(pos, d + side, reach, jumpLayers, Triggers::Ignore) ||
           Physics::raycast(pos, d - side, reach, jumpLayers, Triggers::Ignore);
}

void CharMovement::groundBranch(vec3 d, vec3 v) {
    if (stepUp(d, v)) return;
    if (blockedAhead(d)) {
        // Pushed at a slant into a wall, a rock or a fence, the body runs along it rather than stopping
        // dead; pushed square on, or into a ladder, it stays.
        if (!InJump && !climbingLadder && !standingOnTrans) {
            const vec3 along = slideAlongBlock(v * stepTime());
            if (along != vec3(0)) MyRigidBody->movePosition(MyRigidBody->position() + along);
        }
        return;
    }
    moveBy(v * stepTime());
}

vec3 CharMovement::slideAlongBlock(vec3 delta) const {
    vec3 flat{delta.x, 0, delta.z};
    const float length = glm::length(flat);
    if (length < 1e-5f) return vec3(0);
    // Reach as far as the rays that found the block, so the face they met is the one slid along.
    const float r = capsuleRadius() * 0.9f;
    const float reach = capsuleRadius() + 0.15f - r + length + 0.05f;
    bool met = false;
    for (float height : {r + 0.25f, 1.0f, 1.4f}) {
        RaycastHit hit;
        const vec3 from = object().position() + kUp * height;
        if (!Physics::sphereCast(from, r, flat / length, hit, reach, jumpLayers, Triggers::Ignore)) continue;
        if (hit.normal.y >= 0.7f) continue;
        met = true;
        const vec3 wall = math::normalized(vec3(hit.normal.x, 0, hit.normal.z));
        const float into = glm::dot(flat, wall);
        if (into < 0) flat -= wall * into;
    }
    // Nearly square on, what is left is a shuffle against the face: stay put as the rays say.
    if (!met || glm::length(flat) < length * 0.3f) return vec3(0);
    // The way along the face must itself be open.
    const float along = glm::length(flat);
    for (float height : {r + 0.25f, 1.0f}) {
        RaycastHit hit;
        if (Physics::sphereCast(object().position() + kUp * height, r, flat / along, hit, along + 0.05f, jumpLayers,
                                Triggers::Ignore) &&
            hit.normal.y < 0.7f)
            return vec3(0);
    }
    return flat;
}

bool CharMovement::easeOutOfSolids() {
    if (!MyRigidBody || standingOnTrans || climbingLadder || underWater) return false;
    const vec3 pos = object().position();
    const float r = capsuleRadius();
    const auto awayFrom = [&](const Object& solid) {
        vec3 from = pos - solid.position();
        from.y = 0;
        return glm::dot(from, from) > 1e-4f ? glm::normalize(from) : -object().forward();
    };
    // Only a body well inside a thing counts: one leaning on its face stands where it should.
    vec3 away(0);
    // Only solids matter here: the ground under the feet, most of what the sphere meets, is not tested.
    const ColliderFilter solids = [](const Collider& c) { return c.object().name == "solid"; };
    for (Collider* c : Physics::overlapSphere(pos + kUp * (r + 0.2f), r * 0.8f, jumpLayers, Triggers::Ignore, solids))
        if (c && c->object().name == "solid") away += awayFrom(c->object());
    // A thing that came up under the body lifts it onto its top: from there too it is eased off.
    RaycastHit under;
    if (glm::dot(away, away) < 1e-6f && !InJump &&
        Physics::raycast(pos + kUp * 0.3f, -kUp, under, 0.6f, jumpLayers, Triggers::Ignore) && under.object &&
        under.object->name == "solid")
        away = awayFrom(*under.object);
    if (glm::dot(away, away) < 1e-6f) return false;
    away = glm::normalize(vec3(away.x, 0, away.z));
    // A swept move stops at once inside a solid, so the body is set down a short step further out.
    constexpr float kEaseSpeed = 3.0f;
    const vec3 to = MyRigidBody->position() + away * (kEaseSpeed * stepTime());
    MyRigidBody->teleport(to);
    object().setPosition(to);
    if (myAnim) myAnim->setFloat("WalkSpeed", math::lerp(myAnim->getFloat("WalkSpeed"), 0, stepTime() * 5));
    return true;
}

void CharMovement::moveBy(vec3 worldDelta) {
    if (standingOnTrans) {
        object().setLocalPosition(object().localPosition() + standingOnTrans->inverseTransformDirection(worldDelta));
        return;
    }
    MyRigidBody->movePosition(MyRigidBody->position() + slideAlongWalls(worldDelta));
}

vec3 CharMovement::slideAlongWalls(vec3 delta) const {
    // The wall rays look along the body's facing; a body still turning can be pushed sideways into a
    // cliff corner. A sweep along the move itself keeps it out, sliding along the face it meets.
    vec3 flat{delta.x, 0, delta.z};
    const float length = glm::length(flat);
    if (length < 1e-5f || !col) return delta;
    const float r = capsuleRadius() * 0.9f;
    for (float height : {r + 0.25f, 1.4f}) {
        RaycastHit hit;
        const vec3 from = object().position() + kUp * height;
        if (!Physics::sphereCast(from, r, flat / length, hit, length + 0.05f, jumpLayers, Triggers::Ignore)) continue;
        if (hit.normal.y >= 0.7f) continue;
        vec3 wall = math::normalized(vec3(hit.normal.x, 0, hit.normal.z));
        const float into = glm::dot(flat, wall);
        if (into < 0) flat -= wall * into;
    }
    return {flat.x, delta.y, flat.z};
}

void CharMovement::rotateCharToDir(float x, float y, float rotSpeed) {
    if (x == 0 && y == 0) return;
    vec3 u = math::normalized(vec3(x, 0, y));
    vec3 w = cameraContainer ? cameraContainer->transformDirection(u) : u;
    w.y = 0;
    w = math::normalized(w);
    if (standingOnTrans) w = standingOnTrans->inverseTransformDirection(w);
    if (w == vec3(0)) return;
    const quat goal = math::lookRotation(w);
    const float t = stepTime() * rotSpeed;
    // A free body turns through its rigid body; a rider turns in the hit box's frame.
    if (standingOnTrans || !MyRigidBody)
        object().setLocalRotation(math::slerp(object().localRotation(), goal, t));
    else
        MyRigidBody->moveRotation(math::slerp(MyRigidBody->rotation(), goal, t));
}

void CharMovement::moveUpBy(float a) {
    if (object().parent())
        object().setLocalPosition(object().localPosition() + kUp * a);
    else
        MyRigidBody->movePosition(MyRigidBody->position() + kUp * a);
}

bool CharMovement::landingFound() const {
    const vec3 pos = object().position();
    return Physics::checkSphere(pos + kUp * 0.3f, 0.6f, jumpLayers, Triggers::Ignore) ||
           Physics::checkSphere(pos, 0.1f, swimLayers);
}

Routine CharMovement::jumpFeel() {
    float h = 0, m = 25;
    const float step = stepTime();
    while (h < jumpUpHeight) {
        co_await nextPhysicsStep();
        moveUpBy(h * step);
        h = math::lerp(h, jumpUpHeight + 1, step * m);
        m = math::lerp(m, 10, step * 25);
    }
    while (h > 0 && !landingFound()) {
        co_await nextPhysicsStep();
        moveUpBy(h * step);
        h = math::lerp(h, -1, step * 2);
        jumpFalling = true;
        if (climbingLadder) {
            jumpFalling = InJump = false;
            co_return;
        }
    }
    while (!landingFound()) co_await nextFrame();
    jumpFalling = false;
    InJump = false;
}

void CharMovement::startAttackSpeed(float newSpeed) {
    CurrentSpeed = newSpeed;
    runningMultipier = 1;
}

void CharMovement::charMovesForward() {
    const float step = stepTime();
    CurrentSpeed = math::lerp(CurrentSpeed, 0, step * 2);
    const vec3 fwd = object().forward();
    if (swimming)
        MyRigidBody->movePosition(MyRigidBody->position() + fwd * (CurrentSpeed / 2.5f * swimDif * step));
    else if (!(InJump &&
               Physics::raycast(object().position(), fwd, capsuleRadius() + 0.1f, jumpLayers, Triggers::Ignore)))
        MyRigidBody->movePosition(MyRigidBody->position() + fwd * (CurrentSpeed * step));
    animSpeed = 2;
    if (!myAnim) return;
    myAnim->setBool("Swimming", swimming);
    runningMultipier = math::lerp(runningMultipier, 0, Time::delta() * 3);
    myAnim->setFloat("WalkSpeed", runningMultipier * animSpeed);
}

void CharMovement::UpdateMeshRendererOffset() {
    clerpedPos = math::smoothDamp(clerpedPos, object().position() + rendererOffset, followVel,
                                  lerpRendererTransformSpeed, Time::delta(), maxLerpRendererTransformSpeed);
    if (charRendererTransform) charRendererTransform->setPosition(clerpedPos);
}

} // namespace fm
