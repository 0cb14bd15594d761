/*
 * Keeps what is asked of a body in its BodyState and answers queries from there or from the Bullet
 * body. Velocities go straight to the Bullet body once it exists, while forces, torques and moves
 * gather in the state that PhysicsWorld shares. Enabling registers the body with that world and
 * disabling takes it out, so every method here must also work while the Bullet body is null. Pose
 * queries include moves still pending.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsConvert.h"

namespace fm {
namespace {
/// Whether the simulation's pose is current, or code has moved the object since.
bool bodyCurrent(const BodyState& st, const Object& o) { return st.body && st.syncedVersion == o.transformVersion(); }
} // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag), kinematic(other.kinematic),
      useGravity(other.useGravity), constraints(other.constraints), interpolate(other.interpolate),
      state_(std::make_unique<BodyState>()) {
    // Read through the getters, since a simulated source keeps its live velocity in its Bullet
    // body. Pending moves and gathered forces stay behind with the source.
    state_->velocity = other.velocity();
    state_->angularVelocity = other.angularVelocity();
}
Rigidbody::~Rigidbody() {
    // Uses find(), as get() would create a world merely to leave it.
    if (state_->registered)
        if (auto* world = PhysicsWorld::find()) world->remove(this);
}

void Rigidbody::onEnable() { PhysicsWorld::get().add(this); }
void Rigidbody::onDisable() {
    if (auto* world = PhysicsWorld::find()) world->remove(this);
}

glm::vec3 Rigidbody::velocity() const {
    return state_->body ? bt::vec(state_->body->getLinearVelocity()) : state_->velocity;
}

void Rigidbody::setVelocity(glm::vec3 v) {
    // Kept in the state too, so that a velocity set before the Bullet body exists isn't lost.
    state_->velocity = v;
    if (state_->body) {
        state_->body->setLinearVelocity(bt::vec(v));
        // Setting zero doesn't wake a sleeping body.
        if (glm::dot(v, v) > 0) state_->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return state_->body ? bt::vec(state_->body->getAngularVelocity()) : state_->angularVelocity;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    state_->angularVelocity = w;
    if (state_->body) {
        state_->body->setAngularVelocity(bt::vec(w));
        if (glm::dot(w, w) > 0) state_->body->activate(true);
    }
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    if (kinematic) return;
    // The floor keeps the impulse division finite when mass is zero.
    float m = std::max(mass, 1e-4f);
    switch (mode) {
    case ForceMode::Force:
        state_->force += force;
        break;
    case ForceMode::Acceleration:
        // Stored as a force: an acceleration of 5 on mass 2 adds 10.
        state_->force += force * m;
        break;
    case ForceMode::Impulse:
        // Changes velocity at once: an impulse of 6 on mass 2 adds 3.
        setVelocity(velocity() + force / m);
        break;
    case ForceMode::VelocityChange:
        setVelocity(velocity() + force);
        break;
    }
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (kinematic) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        state_->torque += torque;
        return;
    }
    // Impulses turn through the body's inertia; a change of velocity does not.
    glm::vec3 change = torque;
    if (mode == ForceMode::Impulse && state_->body)
        change = bt::vec(state_->body->getInvInertiaTensorWorld() * bt::vec(torque));
    setAngularVelocity(angularVelocity() + change);
}

glm::vec3 Rigidbody::position() const {
    const Object& o = object();
    // When the object's transform has changed since the last sync, the Bullet pose is stale and
    // the object's own position counts.
    glm::vec3 base = bodyCurrent(*state_, o) ? bt::vec(state_->body->getWorldTransform().getOrigin()) : o.position();
    return base + state_->pendingMove;
}

glm::quat Rigidbody::rotation() const {
    if (state_->hasRotation) return state_->pendingRotation;
    const Object& o = object();
    return bodyCurrent(*state_, o) ? bt::quat(state_->body->getWorldTransform().getRotation()) : o.rotation();
}

void Rigidbody::movePosition(glm::vec3 target) {
    // The pending move is taken off first, so it isn't counted twice. From 10, a move to 12 leaves
    // 2 pending; a further move to position() + 1 aims at 13 and leaves 3.
    glm::vec3 base = position() - state_->pendingMove;
    state_->pendingMove = target - base;
    state_->hasMove = true;
}

void Rigidbody::moveRotation(glm::quat target) {
    state_->pendingRotation = glm::normalize(target);
    state_->hasRotation = true;
}

void Rigidbody::teleport(glm::vec3 p) {
    // A move left pending would be added on top of the new place. A pending rotation stays.
    state_->pendingMove = glm::vec3(0);
    state_->hasMove = false;
    object().setPosition(p);
}

bool Rigidbody::sleeping() const { return state_->body && !state_->body->isActive(); }

void Rigidbody::wakeUp() {
    if (state_->body) state_->body->activate(true);
}

REGISTER_BEHAVIOUR(Rigidbody)

} // namespace fm
