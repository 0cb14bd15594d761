#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Layers.h"
#include "engine/scene/MovedObjects.h"
#include "engine/scene/Object.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsConvert.h"

#include <algorithm>

namespace fm {

/// Pairs worth testing: layers that collide, and at least one side a moving simulated body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
        return !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
    }
};

struct BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btSphereShape placeholder{0.05f};
    BulletParts() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getPairCache()->setOverlapFilterCallback(&filter);
    }
};

PhysicsWorld* PhysicsWorld::instance_ = nullptr;

PhysicsWorld::PhysicsWorld() { instance_ = this; }
PhysicsWorld::~PhysicsWorld() {
    shutdown();
    if (instance_ == this) instance_ = nullptr;
}

PhysicsWorld& PhysicsWorld::get() {
    if (!instance_) Modules::add(std::make_unique<PhysicsWorld>());
    return *instance_;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    if (!parts_) parts_ = std::make_unique<BulletParts>();
    return parts_->world;
}

btCollisionShape& PhysicsWorld::placeholderShape() {
    bullet();
    return parts_->placeholder;
}

void PhysicsWorld::shutdown() {
    for (auto* j : std::vector<Joint*>(joints_)) remove(j);
    for (auto* c : std::vector<Collider*>(colliders_)) remove(c);
    for (auto* b : std::vector<Rigidbody*>(bodies_)) remove(b);
    parts_.reset();
}

namespace {
glm::vec3 absScale(const Object& o) { return glm::abs(o.lossyScale()); }
bool sameScale(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f))); }
glm::mat4 poseOf(const Object& o) { return glm::translate(glm::mat4(1), o.position()) * glm::mat4_cast(o.rotation()); }
/// The collider's own pose: its object's pose moved by its scaled centre.
glm::mat4 colliderPose(const Collider& c) {
    const Object& o = c.object();
    return poseOf(o) * glm::translate(glm::mat4(1), c.center * o.lossyScale());
}
btTransform toTransform(const glm::mat4& m) {
    btTransform t;
    t.setFromOpenGLMatrix(&m[0][0]);
    return t;
}
int layerOf(const Object& o) { return o.layer(); }
} // namespace

Collider* PhysicsWorld::colliderOf(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int part) {
    if (!o) return nullptr;
    const btCollisionShape* shape = o->getCollisionShape();
    if (o->getUserIndex() == 2 && shape && shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() == 0) return nullptr;
        if (part < 0 || part >= compound->getNumChildShapes()) part = 0;
        return colliderOf(compound->getChildShape(part));
    }
    return colliderOf(shape);
}

void PhysicsWorld::add(Collider* c) {
    auto& st = c->state();
    if (st.registered) return;
    st.registered = true;
    st.syncedVersion = 0;
    colliders_.push_back(c);
    st.watchSlot = watches_.size();
    watches_.push_back({c, c->objectPtr(), 0});
    collidersOn_[c->objectPtr()].push_back(c);
    movedObjects::watch(c->object(), true);
    changed_ = true;
}

void PhysicsWorld::remove(Collider* c) {
    auto& st = c->state();
    if (!st.registered) return;
    detach(c);
    st.registered = false;
    st.inside.clear();
    st.neighbours.clear();
    std::erase(colliders_, c);
    watches_.erase(watches_.begin() + static_cast<std::ptrdiff_t>(st.watchSlot));
    for (std::size_t i = st.watchSlot; i < watches_.size(); ++i) watches_[i].collider->state().watchSlot = i;
    if (auto on = collidersOn_.find(c->objectPtr()); on != collidersOn_.end()) {
        std::erase(on->second, c);
        if (on->second.empty()) collidersOn_.erase(on);
    }
    movedObjects::watch(c->object(), false);
    changed_ = true;
}

void PhysicsWorld::detach(Collider* c) {
    auto& st = c->state();
    if (st.body) {
        auto& body = st.body->state();
        std::erase(body.colliders, c);
        body.compoundDirty = true;
        // Out of the compound at once: a query or callback may touch it before the body is rebuilt.
        body.revision = nextRevision();
        if (body.compound && st.shape) {
            body.compound->removeChildShape(st.shape);
            for (auto* other : body.colliders) other->state().childIndex = -1;
        }
        st.body = nullptr;
    }
    if (st.object && parts_) {
        wakeBodiesNear(*st.object);
        parts_->world.removeCollisionObject(st.object);
        delete st.object;
    }
    st.object = nullptr;
    destroyShape(st.shape);
    st.shape = nullptr;
    st.childIndex = -1;
    st.builtSpec = {};
    st.builtLayer = -1;
}

void PhysicsWorld::wakeBodiesNear(btCollisionObject& removed) {
    // Bodies asleep on something that goes must fall, not hang in the air.
    btVector3 lo, hi;
    removed.getCollisionShape()->getAabb(removed.getWorldTransform(), lo, hi);
    lo -= btVector3(0.1f, 0.1f, 0.1f);
    hi += btVector3(0.1f, 0.1f, 0.1f);
    for (auto* b : bodies_) {
        btRigidBody* body = b->state().body;
        if (!body || body->isActive()) continue;
        btVector3 blo, bhi;
        body->getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) body->activate(true);
    }
}

void PhysicsWorld::add(Rigidbody* b) {
    auto& st = b->state();
    if (st.registered) return;
    st.registered = true;
    bodies_.push_back(b);
    changed_ = true;
    // Colliders below it now belong to the body.
    for (auto* c : colliders_)
        if (c->objectPtr() && c->object().isDescendantOf(&b->object())) c->state().syncedVersion = 0;
}

void PhysicsWorld::remove(Rigidbody* b) {
    auto& st = b->state();
    if (!st.registered) return;
    for (auto* c : std::vector<Collider*>(st.colliders)) detach(c);
    for (auto* j : joints_)
        if (auto* c = j->state().constraint; c && (&c->getRigidBodyA() == st.body || &c->getRigidBodyB() == st.body))
            dropJoint(j);
    if (st.body) {
        st.velocity = bt::vec(st.body->getLinearVelocity());
        st.angularVelocity = bt::vec(st.body->getAngularVelocity());
        if (parts_) parts_->world.removeRigidBody(st.body);
        delete st.body;
        delete st.compound;
    }
    st.body = nullptr;
    st.compound = nullptr;
    st.registered = false;
    std::erase(bodies_, b);
    changed_ = true;
    for (auto* c : colliders_) c->state().syncedVersion = 0;
}

void PhysicsWorld::syncForQuery() {
    // Field edits (sizes, layers) are picked up by the first query of each frame and by every step.
    if (!changed_ && syncedMoves_ == Object::anyTransformVersion() && syncedFrame_ == Time::frameCount() &&
        syncedDestructions_ == TriangleMesh::destructions())
        return;
    if (changed_ || syncedFrame_ != Time::frameCount() || syncedDestructions_ != TriangleMesh::destructions()) {
        sync();
        return;
    }
    syncMoved();
}

void PhysicsWorld::syncMoved() {
    // Only transforms have moved since the last full look: compare their versions alone.
    for (auto* b : bodies_)
        if (b->state().syncedVersion != b->object().transformVersion()) syncBody(b);
    // A watch can differ from its object only when the object was filed as moved since the last look:
    // those are looked at alone, in the watches' own order, as a look over all of them would.
    movedSlots_.clear();
    for (const Object* o : movedObjects::take())
        if (auto on = collidersOn_.find(o); on != collidersOn_.end())
            for (const Collider* c : on->second) movedSlots_.push_back(c->state().watchSlot);
    std::sort(movedSlots_.begin(), movedSlots_.end());
    for (std::size_t slot : movedSlots_) {
        Watch& w = watches_[slot];
        if (w.version != w.object->transformVersion()) {
            syncCollider(w.collider);
            w.version = w.collider->state().syncedVersion;
        }
    }
    for (auto* b : bodies_)
        if (b->state().compoundDirty) buildBody(b);
    syncedMoves_ = Object::anyTransformVersion();
}

void PhysicsWorld::sync() {
    changed_ = false;
    syncedFrame_ = Time::frameCount();
    syncedDestructions_ = TriangleMesh::destructions();
    bullet();
    // Every watch is looked at below: what was filed as moved is taken in.
    movedObjects::take();
    for (auto* b : bodies_) syncBody(b);
    // A look over every watch is bound by fetching the colliders and objects from memory: those a few
    // watches ahead are asked for early, so the fetches overlap instead of following one another.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        if (i + ahead < watches_.size()) {
            __builtin_prefetch(watches_[i + ahead].collider);
            __builtin_prefetch(watches_[i + ahead].object);
        }
        if (i + ahead / 2 < watches_.size()) __builtin_prefetch(&watches_[i + ahead / 2].collider->state());
        Watch& w = watches_[i];
        syncCollider(w.collider);
        w.version = w.collider->state().syncedVersion;
    }
    for (auto* b : bodies_)
        if (b->state().compoundDirty) buildBody(b);
    for (auto* j : joints_) buildJoint(j);
    syncedMoves_ = Object::anyTransformVersion();
}

void PhysicsWorld::syncCollider(Collider* c) {
    auto& st = c->state();
    const Object& o = c->object();
    ShapeSpec spec = c->spec();
    int layer = layerOf(o);
    unsigned matrix = Layers::version();
    // The cheap checks first: most colliders have not changed at all since the last query.
    if (st.shape && st.syncedVersion == o.transformVersion() && spec == st.builtSpec && layer == st.builtLayer &&
        matrix == st.builtMatrix && c->isTrigger == st.builtTrigger)
        return;
    // A mesh collider still waiting for its mesh has nothing to build: spared the scale and the walk up
    // to its body, which a world's worth of them would otherwise pay at every look.
    if (!st.shape && spec.kind == ShapeSpec::Mesh && !spec.mesh) {
        st.builtSpec = spec;
        return;
    }
    glm::vec3 scale = absScale(o);
    Rigidbody* body = c->isTrigger ? nullptr : c->attachedRigidbody();
    if (body && !body->state().registered) body = nullptr;
    bool rebuild = !st.shape || !(spec == st.builtSpec) || !sameScale(scale, st.builtScale) ||
                   c->isTrigger != st.builtTrigger || body != st.body;
    if (!rebuild && (layer != st.builtLayer || matrix != st.builtMatrix)) {
        // Only the filter changed: re-enter the world with it, keeping the baked shape.
        st.builtLayer = layer;
        st.builtMatrix = matrix;
        st.revision = nextRevision();
        if (st.object) {
            parts_->world.removeCollisionObject(st.object);
            parts_->world.addCollisionObject(st.object, int(Layers::bit(layer)), int(Layers::collisionMask(layer)));
        }
    }
    if (spec.kind == ShapeSpec::Mesh && !spec.mesh) {
        if (st.shape) detach(c);
        st.builtSpec = spec;
        return;
    }
    // A static trigger that only grew or shrank (a spike popping up, a bush squashed by a brush) takes
    // its new shape in place: leaving the world and coming back costs far more than the shape.
    if (rebuild && st.object && c->isTrigger && st.builtTrigger && !body && spec == st.builtSpec &&
        spec.kind != ShapeSpec::Mesh && layer == st.builtLayer && matrix == st.builtMatrix) {
        rescaleInPlace(c, scale);
        return;
    }
    if (rebuild) {
        detach(c);
        st.shape = buildShape(spec, scale);
        if (!st.shape) return;
        st.shape->setUserPointer(c);
        st.revision = nextRevision();
        st.builtSpec = spec;
        st.builtScale = scale;
        st.builtTrigger = c->isTrigger;
        st.builtLayer = layer;
        st.builtMatrix = matrix;
        if (body) {
            st.body = body;
            body->state().colliders.push_back(c);
            body->state().compoundDirty = true;
        } else {
            st.object = new btCollisionObject();
            st.object->setCollisionShape(st.shape);
            st.object->setUserIndex(1);
            st.object->setUserPointer(c);
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            st.object->setCollisionFlags(flags);
            st.object->setWorldTransform(toTransform(colliderPose(*c)));
            parts_->world.addCollisionObject(st.object, int(Layers::bit(layer)), int(Layers::collisionMask(layer)));
        }
        st.syncedVersion = o.transformVersion();
        return;
    }
    if (st.syncedVersion == o.transformVersion()) return;
    st.syncedVersion = o.transformVersion();
    if (st.object) {
        st.object->setWorldTransform(toTransform(colliderPose(*c)));
        parts_->world.updateSingleAabb(st.object);
    } else if (st.body && !st.body->state().compoundDirty && st.childIndex >= 0) {
        glm::mat4 local = glm::inverse(poseOf(st.body->object())) * colliderPose(*c);
        if (local != st.builtLocal) {
            st.builtLocal = local;
            st.body->state().compound->updateChildTransform(st.childIndex, toTransform(local));
            st.body->state().revision = nextRevision();
        }
    }
}

void PhysicsWorld::rescaleInPlace(Collider* c, glm::vec3 scale) {
    auto& st = c->state();
    // What rested on the old shape wakes, as when a shape leaves the world.
    wakeBodiesNear(*st.object);
    btCollisionShape* shape = buildShape(st.builtSpec, scale);
    shape->setUserPointer(c);
    st.object->setCollisionShape(shape);
    destroyShape(st.shape);
    st.shape = shape;
    st.builtScale = scale;
    st.revision = nextRevision();
    st.object->setWorldTransform(toTransform(colliderPose(*c)));
    parts_->world.updateSingleAabb(st.object);
    st.syncedVersion = c->object().transformVersion();
}

} // namespace fm
namespace fm {
REGISTER_ENGINE_MODULE(PhysicsWorld)
}
