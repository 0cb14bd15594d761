// Short timed routines that take the body over from the stick for a moment: facing the nearest
// creature for a melee swing, the attack lunge, standing locked, being knocked back, the teleport
// sequence and the ball-kick cooldown.
#include "animals/AnimalAI.h"
#include "animals/pets/AnimalAI_Pet.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputMaster.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {

void CharMovement::faceClosestTarget() {
    if (isLocalPlayer()) startRoutine(findClosestTargetAndFace(), "faceTarget");
}

Routine CharMovement::findClosestTargetAndFace() {
    vec3 dir = object().forward();
    vec2 stick = InputMaster::input ? InputMaster::input->getLeftStick() : vec2(0);
    if (stick.x != 0 && stick.y != 0 && cameraContainer) {
        // The search leans the way the stick pushes, so it uses the rig's right as movement does.
        dir = cameraContainer->forward() * stick.y + cameraContainer->right() * stick.x;
        if (glm::dot(dir, dir) > 1) dir = glm::normalize(dir);
    }
    const vec3 pos = object().position();
    if (!Physics::checkSphere(pos + kUp + dir * 2.0f, 2.5f, myEnemies)) co_return;
    // The nearest one turns the swing, whatever order the physics lists them in: the first listed may
    // be one further off, and the swing would turn from the one the player stands at.
    Object* target = nullptr;
    float nearest = 0;
    for (Collider* c : Physics::overlapSphere(pos + kUp + dir * 2.5f, 3, myEnemies)) {
        Object& o = c->object();
        if (o.isDescendantOf(&object()) || &o == &object()) continue;
        // A fallen creature draws no swing, nor does anyone's pet.
        const AnimalAI* creature = o.getInParents<AnimalAI>();
        if (creature && (creature->isDead() || creature->get<AnimalAI_Pet>())) continue;
        vec3 off = o.position() - pos;
        off.y = 0;
        const float d = glm::dot(off, off);
        if (!target || d < nearest) target = &o, nearest = d;
    }
    if (!target) co_return;
    vec3 to = target->position() - pos;
    to.y = 0;
    const quat goal = math::lookRotation(math::normalized(to));
    for (float t = 0; t < 1; t += Time::delta()) {
        if (MyRigidBody) MyRigidBody->moveRotation(math::slerp(MyRigidBody->rotation(), goal, Time::delta() * 7.5f));
        co_await nextFrame();
    }
}

Routine CharMovement::charAttacksForward(float forwardSpeed, float forwardTime) {
    attackLockOn(true);
    // The lunge covers the ground its speed and time give whatever the frame rate: each frame moves by
    // the speed over that frame's share of the lunge, the last frame only what is left of it.
    for (float t = 0; t < forwardTime;) {
        const float share = std::min(Time::delta(), forwardTime - t);
        t += Time::delta();
        forwardSpeed -= Time::delta();
        if (MyRigidBody)
            MyRigidBody->movePosition(MyRigidBody->position() + object().forward() * (forwardSpeed * share));
        co_await nextFrame();
    }
    attackLockOn(false);
}

Routine CharMovement::charLockedStill(float time) {
    attackLockOn(true);
    co_await seconds(time);
    attackLockOn(false);
}

Routine CharMovement::knockBack(vec3 dir, float knockBackAmount) {
    beingKnockedBack = true;
    attackLockOn(true);
    // A hit pushes the body `knockBackAmount` units a second for the knock-back's whole time, so it
    // travels the same distance at any frame rate: each frame moves by its share of that time, the
    // last only by what is left. The ray looks past the frame's own move as well, so that a long
    // frame cannot carry the body through a thin wall.
    for (float t = 0; t < kKnockBackSeconds;) {
        const float move = knockBackAmount * std::min(Time::delta(), kKnockBackSeconds - t);
        t += Time::delta();
        const vec3 from = object().position() + kUp * 0.2f;
        if (MyRigidBody && !Physics::raycast(from, dir, capsuleRadius() + 0.2f + move, jumpLayers, Triggers::Ignore))
            MyRigidBody->movePosition(MyRigidBody->position() + dir * move);
        co_await nextFrame();
    }
    attackLockOn(false);
    beingKnockedBack = false;
}

namespace {
/// Plays a teleport sound: flat for the player who travels, placed at both ends for onlookers.
void teleportNoise(const Ref<ASound>& sound, bool local, vec3 here, vec3 there) {
    SoundManager* sm = SoundManager::Instance;
    if (!sm || !sound) return;
    if (local) {
        sm->play2DSound(sound.get());
        return;
    }
    sm->playASoundAtPoint(sound.get(), here, 1, 1);
    sm->playASoundAtPoint(sound.get(), there, 1, 1);
}
} // namespace

Routine CharMovement::teleportCharToPos(std::vector<int> pos) {
    const vec3 start = object().position();
    const ivec2 from{static_cast<int>(start.x) / 2, static_cast<int>(start.z) / 2};
    const ivec2 to{pos[0], pos[1]};
    WorldManager* world = WorldManager::instance();
    const float ground = world ? static_cast<float>(world->heightMap(to.x, to.y)) : 0.0f;
    const vec3 arrival{to.x * 2 + 1.0f, ground + 0.61f, to.y * 2 + 1.5f};
    if (ParticleManager::manage) ParticleManager::manage->startTeleportParticles(from, to);
    const bool local = isLocalPlayer();
    if (local) startRoutine(charLockedStill(2.5f), "lockedStill");
    SoundManager* sm = SoundManager::Instance;
    if (sm) teleportNoise(sm->sounds.teleportCharge, local, object().position(), arrival);
    co_await seconds(1.5);
    if (sm) teleportNoise(sm->sounds.teleportSound, local, object().position(), arrival);
    co_await seconds(0.25);
    if (!local) co_return;
    if (MyRigidBody) MyRigidBody->teleport(arrival);
    object().setPosition(arrival);
    if (CameraController::control) CameraController::control->object().setPosition(arrival);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
}

Routine CharMovement::ResetCanKick() {
    co_await seconds(1);
    canKick = true;
}

void CharMovement::KickABall(std::uint32_t ballId, vec3 kickDir, float power) {
    if (!canKick) return;
    CmdKickABall(ballId, kickDir, power);
    canKick = false;
    startRoutine(ResetCanKick(), "kickCooldown");
}

} // namespace fm
