/*
 * Makes a resident's head and eyes follow something of interest. A routine picks the target at
 * intervals, the physics step eases the look point and the weights toward it, and onIK passes the
 * result to the animator. The cases in aim are tried in order and the first that fits ends the
 * step: too far from the camera, scared, using an item, holding something to look at, looking at
 * the sky, then the chosen target. Moving the look point can itself drop the target.
 */
#include "residents/looks/NPCIk.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "looks/body/CharacterBody.h"
#include "looks/face/EyesScript.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCAI.h"

#include <algorithm>

namespace fm {

namespace {
constexpr glm::vec3 worldUp{0, 1, 0};
// The root counts as being within itself.
bool isWithin(const Object& o, const Object& root) {
    for (const Object* at = &o; at; at = at->parent())
        if (at == &root) return true;
    return false;
}
// A vector of almost no length gives zero, which avoids dividing by zero.
glm::vec3 normalisedOrZero(glm::vec3 v) {
    float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0) : v / length;
}
} // namespace

// Covers the share dt * k of the gap: from 0 toward 1 with k 5 and dt 0.02 gives 0.1. The clamp
// stops a long step from overshooting.
float NPCIk::blend(float x, float v, float k, float dt) { return x + (v - x) * std::clamp(dt * k, 0.0f, 1.0f); }

void NPCIk::onEnable() {
    lookMask_ = 0;
    for (const std::string& name : lookLayers) {
        int layer = Layers::byName(name);
        // Names that match no layer come back negative and must not be turned into a bit.
        if (layer >= 0) lookMask_ |= Layers::bit(layer);
    }
    if (!myAnim) myAnim.reset(object().getInChildren<Animator>());
    if (!eyes)
        if (auto* body = object().getInChildren<CharacterBody>()) eyes.reset(body->face());
    if (lookTrans && lookTrans->parent()) {
        glm::vec3 at = lookTrans->position();
        // Detached so that it no longer moves with the resident; the world position is read before
        // and restored after.
        lookTrans->setParent(nullptr);
        lookTrans->setPosition(at);
    } else if (!lookTrans) {
        // The look point lives in the world, as an object of its own that follows nothing.
        Object* point = Scene::current().create("LookPoint");
        point->setPosition(object().position() + object().forward() + glm::vec3(0, 1.5f, 0));
        lookTrans.reset(point);
    }
    // Aiming is only how this peer shows the resident: it draws from a generator of its own, never
    // the shared one whose sequence the game's own draws depend on.
    static RandomSource aimTimes(0x51ee7);
    // Drawn once per enable, so a resident keeps its own interval and a group does not choose
    // targets in step.
    lookWait_ = aimTimes.range(0.8f, 1.0f);
    lookAtSky = false;
    startRoutine(randomLookAt(), "randomLookAt");
}

// A talkingTo of 0 means no conversation. If the partner's id is not found, talking stays true but
// there is no one to look at.
void NPCIk::readResident() {
    auto* ai = get<NPCAI>();
    if (!ai) return;
    talking = ai->talkingTo != 0;
    NetworkIdentity* partner = talking ? Network::find(ai->talkingTo) : nullptr;
    talkingToTransform.reset(partner ? &partner->object() : nullptr);
}

void NPCIk::chooseTarget() {
    readResident();
    if (talking || isScared) {
        wantToLookAt = talkingToTransform;
        return;
    }
    const glm::vec3 here = object().position(), ahead = object().forward();
    // With radius 5 around a point 5.5 ahead, the sphere spans 0.5 to 10.5 units in front.
    const glm::vec3 centre = here + ahead * 5.5f;
    if (!Physics::checkSphere(centre, 5, lookMask_)) {
        wantToLookAt.reset(nullptr);
        return;
    }
    // Distances are measured from one unit ahead, which favours things in front. The search keeps
    // the nearest object under 10 units that is not part of this resident.
    const glm::vec3 nearPoint = here + ahead;
    Object* chosen = nullptr;
    float best = 10;
    Object* first = nullptr;
    for (Collider* c : Physics::overlapSphere(centre, 5, lookMask_)) {
        Object& o = c->object();
        if (!first) first = &o;
        if (isWithin(o, object())) continue;
        float d = glm::distance(o.position(), nearPoint);
        if (d < best) {
            best = d;
            chosen = &o;
        }
    }
    // If nothing was near enough, the first hit stands in, unless it belongs to the resident
    // itself; then there is no target.
    if (!chosen) chosen = first;
    wantToLookAt.reset(chosen && isWithin(*chosen, object()) ? nullptr : chosen);
}

Routine NPCIk::randomLookAt() {
    for (;;) {
        co_await seconds(lookWait_);
        chooseTarget();
    }
}

void NPCIk::eyesStraight() {
    if (eyes && eyes->eyeLookAtTrans) eyes->eyeLookAtTrans->setLocalPosition(glm::vec3(0));
}

void NPCIk::aimEyesAlong(glm::vec3 direction) {
    if (!eyes || !eyes->eyeLookAtTrans) return;
    Object& aimPoint = *eyes->eyeLookAtTrans;
    // The direction is in world space while the aim point is set in its parent's space, so the
    // parent's rotation is undone first.
    glm::quat frame = aimPoint.parent() ? aimPoint.parent()->rotation() : glm::quat(1, 0, 0, 0);
    aimPoint.setLocalPosition(glm::inverse(frame) * direction);
}

void NPCIk::moveLookTrans(glm::vec3 desiredPos, float multiplier, float dt) {
    if (!lookTrans) return;
    const glm::vec3 here = object().position();
    // Keeps the look point between the resident's own height and 3 units above it.
    desiredPos.y = std::clamp(desiredPos.y, here.y, here.y + 3);
    glm::vec3 at = lookTrans->position();
    at += (desiredPos - at) * std::clamp(dt * multiplier, 0.0f, 1.0f);
    lookTrans->setPosition(at);
    // The dot product is the cosine of the angle off straight ahead: 0 at 90 degrees or more,
    // where the target is dropped, and 0.5 at 60 degrees. It becomes the goal for the head's
    // weight, so the look weakens toward the side; while talking it is capped at 0.15.
    float d = glm::dot(object().forward(), normalisedOrZero(at - here));
    if (d < 0) {
        wantToLookAt.reset(nullptr);
        d = 0;
    }
    d = std::min(d, 1.0f);
    if (d == 0) wantToLookAt.reset(nullptr);
    float goal = 0;
    if (wantToLookAt) goal = talking ? std::min(d, 0.15f) : d;
    lookingAtWeight = blend(lookingAtWeight, goal, 1.5f, dt);
}

void NPCIk::aim(float dt, float rigDistance) {
    if (rigDistance > aimDistance) {
        // Zero weights also make onIK return early, so a distant resident sets no look target.
        lookingAtWeight = 0;
        bodyWeight = 0;
        eyesStraight();
        return;
    }
    const glm::vec3 here = object().position(), forward = object().forward();
    if (isScared) {
        eyesStraight();
        bodyWeight = blend(bodyWeight, 0, 1, dt);
        lookingAtWeight = blend(bodyWeight, 0, 1, dt);
        moveLookTrans(here + forward + worldUp * 1.5f, 2, dt);
        return;
    }
    if (usingRightHandItem) {
        bodyWeight = blend(bodyWeight, 0, 15, dt);
        lookingAtWeight = blend(lookingAtWeight, 0, 8, dt);
        // Points the eyes from 1.25 units up toward the ground two units ahead, where the work is.
        aimEyesAlong(normalisedOrZero((here + forward * 2.0f) - (here + worldUp * 1.25f)));
        return;
    }
    if (heldLookable) {
        bodyWeight = blend(bodyWeight, 0, 8, dt);
        moveLookTrans(heldLookable->position(), 10, dt);
        // moveLookTrans has already blended this weight toward its own goal, so the held item's
        // blend must come after it.
        lookingAtWeight = blend(lookingAtWeight, heldLookingWeight, 5, dt);
        eyesStraight();
        return;
    }
    if (lookAtSky) {
        moveLookTrans(here + forward * 2.0f + object().up() * 5.0f, 10, dt);
        lookingAtWeight = blend(lookingAtWeight, 1, 5, dt);
        eyesStraight();
        return;
    }
    bodyWeight = blend(bodyWeight, 0, 1, dt);
    if (wantToLookAt) {
        // The copy is needed because moveLookTrans may clear wantToLookAt, and the distance test
        // below still reads the object.
        Ref<Object> wanted = wantToLookAt;
        moveLookTrans(wanted->position() + worldUp * 1.5f, 2, dt);
        if (lookTrans) aimEyesAlong(normalisedOrZero(lookTrans->position() - (here + worldUp * 1.5f)));
        if (glm::distance(wanted->position(), here) > 10) wantToLookAt.reset(nullptr);
    } else {
        eyesStraight();
        moveLookTrans(here + forward + worldUp * 1.5f, 2, dt);
    }
}

void NPCIk::onPhysicsStep() {
    readResident();
    const glm::vec3 rig = CameraController::control ? CameraController::control->object().position() : glm::vec3(0);
    aim(Time::delta(), glm::distance(rig, object().position()));
}

void NPCIk::onIK() {
    if (!myAnim || !lookTrans) return;
    // With both weights this small the look would not show, so no target is set.
    if (lookingAtWeight < 0.01f && bodyWeight < 0.01f) return;
    LookAtTarget target;
    target.position = lookTrans->position();
    target.weight = 1;
    target.bodyWeight = bodyWeight;
    target.headWeight = lookingAtWeight;
    myAnim->setLookAt(target);
}

REGISTER_BEHAVIOUR(NPCIk)

} // namespace fm
