/*
 * Keeps a look point in the world and two blend weights, which update adjusts and onIK hands to
 * the animator. A separate routine searches the surroundings a few times a second and only sets
 * wantToLookAt and its tag; update then eases the look point and weights toward that choice, so a
 * new target causes no snap. Distance, vehicles, busy states and items in use are tested in that
 * order, and they take precedence over the search result. The eyes are steered separately, through
 * a target object below the head.
 */
#include "player/animation/CharacterHeadIK.h"

#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "looks/face/EyesScript.h"
#include "looks/face/LookRandom.h"
#include "presentation/camera/CameraController.h"

#include <algorithm>

namespace fm {

namespace {
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Moves value by a share of the remaining gap. Callers clamp the share to 1, so a long frame lands
// on the target and never overshoots.
void fade(float& value, float target, float fraction) { value += (target - value) * fraction; }
/// True for the body itself and anything below it.
bool partOf(const Object& o, const Object& body) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &body) return true;
    return false;
}
} // namespace

void CharacterHeadIK::onStart() {
    if (!myEquip) myEquip = object().get<EquipItemToChar>();
    if (!myAnim) myAnim = object().getInChildren<Animator>();
    if (!eyes) eyes = object().getInChildren<EyesScript>();
    if (!lookTrans) lookTrans = Scene::current().create(object().name + " look point");
    // The look point moves freely in the world, not with the body.
    lookTrans->setParent(nullptr, true);
    lookTrans->setPosition(object().position() + object().forward() + vec3(0, 1.5f, 0));
    if (eyes && !eyes->eyeLookAtTrans && eyes->HeadPos) {
        Object* target = Scene::current().create("eye target", eyes->HeadPos.get());
        eyes->eyeLookAtTrans = target;
    }
    // Drawn before the routine starts because its first wait already uses it. Differing waits keep
    // characters that start together from all searching in the same frame.
    lookWait = lookRandom().range(0.2f, 0.3f);
    startRoutine(searchRoutine(), "look search");
}

void CharacterHeadIK::onDestroy() {
    // The look point has no parent, so it would outlive the body if it were not destroyed here.
    if (lookTrans) Scene::current().queueDestroy(lookTrans.get());
}

void CharacterHeadIK::onFrame() { update(Time::delta()); }

bool CharacterHeadIK::busy() const {
    const EquipItemToChar* e = myEquip.get();
    const Damageable* health = object().get<Damageable>();
    return isEating || (e && (e->doingEmote || e->driving || e->layingDown)) || (health && health->health < 1);
}

void CharacterHeadIK::eyesToCentre() {
    if (eyes && eyes->eyeLookAtTrans) eyes->eyeLookAtTrans->setLocalPosition(vec3(0));
}

void CharacterHeadIK::aimEyes(vec3 from, vec3 to) {
    if (!eyes || !eyes->eyeLookAtTrans) return;
    vec3 d = to - from;
    float length = glm::length(d);
    // A zero-length direction would divide by zero; the zero vector leaves the eyes centred
    // instead.
    vec3 dir = length < 0.00001f ? vec3(0) : d / length;
    Object& target = *eyes->eyeLookAtTrans;
    Object* head = target.parent();
    // The eye target sits at the head's centre and is moved along the direction in the head's space.
    target.setLocalPosition(head ? head->inverseTransformDirection(dir) : dir);
}

void CharacterHeadIK::update(float dt) {
    Object& body = object();
    vec3 pos = body.position();
    auto* rig = CameraController::control;
    bool far = rig && glm::distance(rig->object().position(), pos) > 50;
    EquipItemToChar* e = myEquip.get();
    // Here the weights drop to zero at once, which also makes onIK return early; the busy case
    // below fades them out. Without a camera rig the distance test is skipped.
    if (far || (e && e->isInVehicle())) {
        bodyWeight = lookingAtWeight = 0;
        eyesToCentre();
        return;
    }
    if (busy()) {
        fade(bodyWeight, 0, clamp01(15 * dt));
        fade(lookingAtWeight, 0, clamp01(8 * dt));
        eyesToCentre();
        return;
    }
    bool inUse = e && (e->usingItem || e->lookLock);
    if (inUse && e->itemCurrentlyHolding && e->itemCurrentlyHolding->useRightHandAnim) {
        fade(bodyWeight, 0, clamp01(15 * dt));
    } else if (inUse && e->lookable) {
        // The held item dictates weight and point directly, with no easing.
        bodyWeight = e->lookingWeight;
        lookTrans->setPosition(e->lookable->position());
    } else {
        if (wantToLookAt) {
            fade(bodyWeight, 0, clamp01(10 * dt));
            float rise = lookingAtTag == "Drop" ? 0.75f : 1.5f;
            moveLookPoint(wantToLookAt->position() + vec3(0, rise, 0), 5, dt);
            aimEyes(pos + vec3(0, 1.5f, 0), lookTrans->position());
            // The target is dropped beyond 10 units and the look point returns at once to one unit
            // ahead, so it doesn't trail after something left behind.
            if (glm::distance(wantToLookAt->position(), pos) > 10) {
                wantToLookAt = nullptr;
                eyesToCentre();
                lookTrans->setPosition(pos + body.forward() + vec3(0, 1.5f, 0));
            }
        } else {
            eyesToCentre();
            fade(bodyWeight, 0, clamp01(10 * dt));
            moveLookPoint(pos + body.forward() + vec3(0, 1.5f, 0), 2, dt);
        }
        return;
    }
    // Reached only by the two item branches, since the free-look branch has returned. The eyes aim
    // from 1.25 up to the ground two units ahead, about 32 degrees downward.
    fade(lookingAtWeight, 0, clamp01(8 * dt));
    aimEyes(pos + vec3(0, 1.25f, 0), pos + body.forward() * 2.f);
}

void CharacterHeadIK::moveLookPoint(vec3 desired, float multiplier, float dt) {
    vec3 pos = object().position();
    // Height stays between the body's origin and 3 units above it, so a target 10 units up is
    // looked at as if it were 3 up.
    desired.y = std::clamp(desired.y, pos.y, pos.y + 3);
    vec3 now = lookTrans->position();
    lookTrans->setPosition(now + (desired - now) * clamp01(multiplier * dt));
    if (wantToLookAt) {
        vec3 d = lookTrans->position() - pos;
        float length = glm::length(d);
        // The weight follows how far the point lies in front: a point 2 ahead and 1.5 up has
        // length 2.5 and facing 0.8, so the weight heads for 0.4. Behind the body facing is
        // negative and clamps to 0.
        float facing = length < 0.00001f ? 0 : glm::dot(object().forward(), d / length);
        fade(lookingAtWeight, clamp01(facing) * 0.5f, clamp01(1.5f * dt));
    } else {
        fade(lookingAtWeight, 0, clamp01(3 * dt));
    }
}

void CharacterHeadIK::onIK() {
    // With both weights near zero the animator gets no look target from here.
    if (!myAnim || (lookingAtWeight < 0.01f && bodyWeight < 0.01f)) return;
    myAnim->setLookAt({lookTrans->position(), 1, bodyWeight, lookingAtWeight});
}

Routine CharacterHeadIK::searchRoutine() {
    for (;;) {
        // The wait comes first in the loop, so the continue below still yields and can't spin.
        co_await seconds(lookWait);
        Object& body = object();
        vec3 ahead = body.position() + body.forward();
        auto found = Physics::overlapSphere(body.position() + body.forward() * 3.f, 3, lookLayers);
        if (found.empty()) {
            wantToLookAt = nullptr;
            continue;
        }
        Object* best = nullptr;
        // Distance is measured from a point one unit in front of the body, which favours things
        // ahead over equally near ones behind.
        float bestDistance = 10;
        for (Collider* c : found) {
            Object& o = c->object();
            if (partOf(o, body)) continue;
            float d = glm::distance(o.position(), ahead);
            if (d < bestDistance) bestDistance = d, best = &o;
        }
        // Nothing qualified: what was found belongs to the body or lies 10 or more units away. The
        // first hit stands in, and if it is part of the body the target is cleared.
        if (!best) best = &found.front()->object();
        if (partOf(*best, body)) {
            wantToLookAt = nullptr;
        } else if (wantToLookAt.get() != best) {
            wantToLookAt = best;
            lookingAtTag = best->tag;
        }
    }
}

REGISTER_BEHAVIOUR(CharacterHeadIK)

} // namespace fm
