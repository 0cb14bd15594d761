// Rays, line casts, sweeps and overlaps. Each query first brings the world up to date, then filters
// by the colliders' own layers (not the world's pair filter), so a layer that collides with nothing
// is still seen by a query that asks for it.
#include "engine/math/Maths.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsConvert.h"

#include <algorithm>
#include <set>

namespace fm {
namespace {

// Shared test of the rays, sweeps and overlaps here. The collider may be null, as when a Bullet
// shape carries no user pointer, and one that has left the world is refused through its registered
// flag.
bool wanted(const Collider* c, unsigned mask, bool hitTriggers) {
    return c && c->state().registered && (Layers::bit(c->object().layer()) & mask) && (hitTriggers || !c->isTrigger);
}

/// Every ray hit, each collider once at its nearest point.
struct RayHits : btCollisionWorld::RayResultCallback {
    unsigned mask;
    bool triggers;
    glm::vec3 from, to;
    // Keyed by pointer, so its order follows memory addresses; sorted() gives callers a repeatable
    // order.
    std::map<Collider*, RaycastHit> hits;
    RayHits(glm::vec3 f, glm::vec3 t, unsigned m, bool tr) : mask(m), triggers(tr), from(f), to(t) {
        m_flags |= btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
    }
    // Replaces Bullet's group and mask test. One body can hold colliders from several objects with
    // different layers, so the layer is judged per collider in addSingleResult.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // For a body's compound (user index 2) Bullet's triangle index is the child's index, which
        // colliderOf turns into that child's collider. For a lone mesh it is a triangle number and
        // says nothing about which collider was hit.
        if (r.m_collisionObject->getUserIndex() != 2) part = -1;
        Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, part);
        // A ray that starts inside a shape ignores it.
        if (!wanted(c, mask, triggers) || r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
        glm::vec3 normal =
            bt::vec(normalInWorld ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        RaycastHit hit;
        hit.point = from + (to - from) * float(r.m_hitFraction);
        hit.normal = math::normalized(normal);
        hit.distance = glm::length(to - from) * float(r.m_hitFraction);
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.object = c->objectPtr();
        // A mesh or compound can report the same collider several times, in any order. With 4
        // stored, a later hit at 3 replaces it and one at 5 is dropped.
        auto [it, added] = hits.emplace(c, hit);
        if (!added && hit.distance < it->second.distance) it->second = hit;
        m_collisionObject = r.m_collisionObject;
        // The fraction is handed back unchanged, so Bullet does not shorten the ray and colliders
        // behind this one are still reported. Returning the hit's own fraction would turn this
        // into a nearest-hit query.
        return m_closestHitFraction;
    }
    std::vector<RaycastHit> sorted() const {
        std::vector<RaycastHit> out;
        for (auto& [c, h] : hits) out.push_back(h);
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) {
            // Equal distances fall back to the collider id, so ties come out the same way whatever
            // the addresses in the map.
            return a.distance != b.distance ? a.distance < b.distance : a.collider->id() < b.collider->id();
        });
        return out;
    }
};

std::vector<RaycastHit> castRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, unsigned mask,
                                Triggers triggers) {
    glm::vec3 dir = math::normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (math::isZero(dir) || !(maxDistance > 0)) return {};
    // Rays are bounded so the simulation never sees an infinite end point.
    float length = std::min(maxDistance, 100000.f);
    glm::vec3 to = origin + dir * length;
    // Must come before the ray test, or the ray would meet colliders at the poses of the last
    // sync.
    Physics::syncTransforms();
    RayHits hits(origin, to, mask, triggers == Triggers::Hit);
    PhysicsWorld::get().bullet().rayTest(bt::vec(origin), bt::vec(to), hits);
    return hits.sorted();
}

/// Collects colliders touching a probe object.
struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    unsigned mask;
    bool triggers;
    // Null means no extra filter. It is consulted in needsCollision, for lone colliders (user
    // index 1); those inside a body's compound are reported without asking it.
    const ColliderFilter* worth;
    std::set<Collider*> found;
    Touching(const btCollisionObject* p, unsigned m, bool t, const ColliderFilter* w)
        : probe(p), mask(m), triggers(t), worth(w) {}
    /// A still collider stands in the world under its own object's layer, so one outside the mask can never
    /// be reported: its shape (most often a chunk's ground) is not tested at all. Its collision object
    /// holds that one collider alone, so one the result would drop anyway (a trigger when triggers are
    /// not wanted, one the caller has no use for) is not tested either.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Objects other than lone colliders pass here, because a body's compound may mix layers
        // and triggers. Their children are sorted out one by one in addSingleResult.
        if (!other || other->getUserIndex() != 1) return true;
        if (!(unsigned(proxy->m_collisionFilterGroup) & mask)) return false;
        const Collider* c = PhysicsWorld::colliderOf(other->getCollisionShape());
        if (!c) return true;
        return wanted(c, mask, triggers) && (!worth || (*worth)(*c));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet may hand over the pair in either order, so the probe has to be looked for on both
        // sides.
        bool aIsProbe = a->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = aIsProbe ? b : a;
        Collider* c = nullptr;
        // The innermost shape can be a temporary triangle or a compound's child. Walking up the
        // parents reaches the first shape whose user pointer names a collider; the object and
        // child index below are the fallback.
        for (auto* w = other; w && !c; w = w->m_parent) c = PhysicsWorld::colliderOf(w->getCollisionShape());
        if (!c) c = PhysicsWorld::colliderOf(other->getCollisionObject(), aIsProbe ? indexB : indexA);
        // Several contact points with one collider collapse into a single entry of the set.
        if (wanted(c, mask, triggers)) found.insert(c);
        return 0;
    }
};

/// Colliders of the own body or object that a sweep must not stop at.
struct SweepHits : btCollisionWorld::ClosestConvexResultCallback {
    // Compared by address and not owned; null leaves every object in the sweep.
    const btCollisionObject* ignore;
    unsigned mask;
    bool triggers;
    glm::vec3 direction;
    Collider* collider = nullptr;
    const Object* ignoreBelow = nullptr;
    // Colliders to pass through for the whole cast. sphereCast fills it with what the sphere
    // overlaps at its origin; PhysicsWorld::sweep leaves it empty.
    std::set<Collider*> startInside;
    /// Moves of bodies pass over floors and gentle slopes; plain casts report them.
    bool slideOverSlopes = false;
    SweepHits(glm::vec3 from, glm::vec3 to, const btCollisionObject* ig, unsigned m, bool t)
        : ClosestConvexResultCallback(bt::vec(from), bt::vec(to)), ignore(ig), mask(m), triggers(t),
          direction(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<btCollisionObject*>(proxy->m_clientObject) != ignore;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int part = r.m_localShapeInfo && r.m_hitCollisionObject->getUserIndex() == 2
                       ? r.m_localShapeInfo->m_triangleIndex
                       : -1;
        Collider* c = PhysicsWorld::colliderOf(r.m_hitCollisionObject, part);
        // Returning the nearest fraction so far makes Bullet carry on as if this hit had not
        // happened, so something farther along can still stop the sweep.
        if (!wanted(c, mask, triggers) || startInside.count(c)) return m_closestHitFraction;
        if (ignoreBelow && (&c->object() == ignoreBelow || c->object().isDescendantOf(ignoreBelow)))
            return m_closestHitFraction;
        glm::vec3 normal =
            bt::vec(normalInWorld ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        // Touching at the start while moving away does not stop the move, and neither does a floor or a
        // gentle slope that the move runs along rather than into (a body resting on the ground meets it
        // at every seam of its triangles). Walls always stop it.
        if (r.m_hitFraction <= 0 && glm::dot(normal, direction) >= 0) return m_closestHitFraction;
        // A normal with y of 0.7 or more means a slope up to about 45 degrees, and a dot above
        // -0.5 means heading into it at less than 30 degrees. Moving level up a 20 degree slope
        // gives about -0.34 and passes; a 45 degree slope gives about -0.71 and stops the move, as
        // does falling straight onto a floor.
        if (slideOverSlopes && math::normalized(normal).y >= 0.7f &&
            glm::dot(math::normalized(normal), math::normalized(direction)) > -0.5f)
            return m_closestHitFraction;
        // Kept in step with the base class, which records the same hit and lowers the closest
        // fraction, so the last collider stored is the nearest accepted one.
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};
} // namespace

// Works on the world as it stands: unlike the Physics queries below it does not sync, so the
// caller must have done so. The rotation is the same at both ends, so the shape slides without
// turning.
SweepHit PhysicsWorld::sweep(const btConvexShape* shape, glm::vec3 from, glm::vec3 to, glm::quat rotation,
                             unsigned mask, const btCollisionObject* ignore, bool hitTriggers,
                             const Object* ignoreBelow, bool slideOverSlopes) {
    SweepHit out;
    // A sweep of no length has no direction to judge normals against, so it reports no hit.
    if (glm::all(glm::equal(from, to))) return out;
    SweepHits hits(from, to, ignore, mask, hitTriggers);
    hits.ignoreBelow = ignoreBelow;
    hits.slideOverSlopes = slideOverSlopes;
    btQuaternion q = bt::quat(rotation);
    bullet().convexSweepTest(shape, btTransform(q, bt::vec(from)), btTransform(q, bt::vec(to)), hits, 0.001f);
    if (!hits.hasHit() || !hits.collider) return out;
    out.hit = true;
    // The share of the move that is free: 0.25 on a move of 4 units means 1 unit before contact.
    out.fraction = std::clamp(float(hits.m_closestHitFraction), 0.f, 1.f);
    out.point = bt::vec(hits.m_hitPointWorld);
    out.normal = math::normalized(bt::vec(hits.m_hitNormalWorld));
    out.collider = hits.collider;
    return out;
}

// The probe needs its shape and transform set beforehand, but need not be in the world. Results
// are sorted by id because the set orders them by address.
std::vector<Collider*> PhysicsWorld::touching(btCollisionObject& probe, unsigned mask, bool hitTriggers,
                                              const ColliderFilter* worth) {
    Touching result(&probe, mask, hitTriggers, worth);
    bullet().contactTest(&probe, result);
    std::vector<Collider*> out(result.found.begin(), result.found.end());
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->id() < b->id(); });
    return out;
}

namespace {
// The probe borrows the caller's shape and lives for this call alone; it is never added to the
// world, so nothing has to be removed afterwards.
std::vector<Collider*> overlap(btCollisionShape& shape, glm::vec3 center, glm::quat rotation, unsigned mask,
                               Triggers triggers, const ColliderFilter* worth = nullptr) {
    Physics::syncTransforms();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(bt::transform(center, rotation));
    return PhysicsWorld::get().touching(probe, mask, triggers == Triggers::Hit, worth);
}
} // namespace

// The hit is written on success and left untouched on a miss.
bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, unsigned mask,
                      Triggers triggers) {
    auto hits = castRay(origin, direction, maxDistance, mask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, unsigned mask, Triggers triggers) {
    return !castRay(origin, direction, maxDistance, mask, triggers).empty();
}

std::vector<RaycastHit> Physics::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, unsigned mask,
                                            Triggers triggers) {
    return castRay(origin, direction, maxDistance, mask, triggers);
}

// Equal end points give a zero direction, which castRay answers with no hits.
bool Physics::linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, unsigned mask, Triggers triggers) {
    return raycast(from, to - from, hit, glm::length(to - from), mask, triggers);
}

bool Physics::linecast(glm::vec3 from, glm::vec3 to, unsigned mask, Triggers triggers) {
    RaycastHit hit;
    return linecast(from, to, hit, mask, triggers);
}

bool Physics::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                         unsigned mask, Triggers triggers) {
    glm::vec3 dir = math::normalized(direction);
    if (math::isZero(dir) || !(maxDistance > 0) || !(radius > 0)) return false;
    float length = std::min(maxDistance, 100000.f);
    glm::vec3 to = origin + dir * length;
    // This overlap also syncs the world for the sweep below, so it cannot be dropped or moved
    // after it without syncing explicitly.
    auto inside = overlapSphere(origin, radius, mask, triggers);
    btSphereShape sphere(radius);
    SweepHits hits(origin, to, nullptr, mask, triggers == Triggers::Hit);
    // What the sphere already overlaps is ignored, much as a ray ignores a shape it starts in.
    hits.startInside.insert(inside.begin(), inside.end());
    btTransform a(btQuaternion::getIdentity(), bt::vec(origin)), b(btQuaternion::getIdentity(), bt::vec(to));
    PhysicsWorld::get().bullet().convexSweepTest(&sphere, a, b, hits, 0);
    if (!hits.hasHit() || !hits.collider) return false;
    // How far the centre travels, not how far away the contact point is: a sphere of radius 0.5
    // cast straight at a wall 5 units away reports about 4.5.
    hit.distance = length * float(hits.m_closestHitFraction);
    hit.point = bt::vec(hits.m_hitPointWorld);
    hit.normal = math::normalized(bt::vec(hits.m_hitNormalWorld));
    hit.collider = hits.collider;
    hit.rigidbody = hits.collider->attachedRigidbody();
    hit.object = hits.collider->objectPtr();
    return true;
}

bool Physics::checkSphere(glm::vec3 center, float radius, unsigned mask, Triggers triggers) {
    return !overlapSphere(center, radius, mask, triggers).empty();
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 center, float radius, unsigned mask, Triggers triggers) {
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    return overlap(sphere, center, {1, 0, 0, 0}, mask, triggers);
}

// The filter is passed on by address and used during this call alone, so a temporary is fine.
std::vector<Collider*> Physics::overlapSphere(glm::vec3 center, float radius, unsigned mask, Triggers triggers,
                                              const ColliderFilter& worth) {
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    return overlap(sphere, center, {1, 0, 0, 0}, mask, triggers, &worth);
}

std::vector<Collider*> Physics::overlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, unsigned mask,
                                           Triggers triggers) {
    // Negative extents are mirrored and flat ones thickened, so (2, 0, -1) becomes (2, 0.0001, 1).
    // A zero size is therefore accepted here, while overlapSphere returns nothing for a zero
    // radius.
    btBoxShape box(bt::vec(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    box.setMargin(0);
    return overlap(box, center, rotation, mask, triggers);
}

glm::vec3 Physics::gravity() { return bt::vec(PhysicsWorld::get().bullet().getGravity()); }

void Physics::setGravity(glm::vec3 g) {
    auto& world = PhysicsWorld::get();
    world.bullet().setGravity(bt::vec(g));
    // A registered body has no Bullet body until a sync has built it, hence the check.
    for (auto* b : world.bodies())
        if (b->state().body) b->state().body->activate(true);
}

// Cheap to call before every query: syncForQuery returns at once when nothing was added, removed
// or moved and the frame is the same. If transforms alone changed, it updates just what moved.
void Physics::syncTransforms() { PhysicsWorld::get().syncForQuery(); }

} // namespace fm
