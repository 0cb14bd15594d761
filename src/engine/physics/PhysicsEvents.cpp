// Trigger enter, stay and exit, and contacts with their relative speed, delivered after each step to
// the behaviours of both sides.
#include "engine/core/Fault.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsConvert.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace fm {
namespace {

/// The objects a collider speaks for: its own, and its body's when that differs. A behaviour whose
/// hook for this event (`hook`, as in Behaviour::hookFoundEmpty) has shown itself empty is left out.
std::vector<Ref<Behaviour>> listenersOf(Collider& c, std::uint8_t hook) {
    std::vector<Ref<Behaviour>> out;
    auto addFrom = [&](Object& o) {
        for (auto& b : o.behaviours())
            // The hook's own bit first: most behaviours have shown it empty, and it is the cheapest to read.
            if (!b->hookFoundEmpty(hook) && b->alive() && b->isActiveAndEnabled()) out.emplace_back(b.get());
    };
    addFrom(c.object());
    if (Rigidbody* body = c.attachedRigidbody(); body && &body->object() != &c.object()) addFrom(body->object());
    return out;
}

/// Behaviours told of an event so far: a pass in which none was told cannot have changed the world.
std::uint64_t told = 0;

template <class F> void tell(Collider& listener, std::uint8_t hook, const char* what, F&& call) {
    for (auto& ref : listenersOf(listener, hook))
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) {
            ++told;
            guarded(what, [&] { call(*b); });
        }
}

/// Both sides belong to one body or one object: not an event.
bool sameThing(Collider& a, Collider& b) {
    if (&a.object() == &b.object()) return true;
    Rigidbody* ra = a.attachedRigidbody();
    return ra && ra == b.attachedRigidbody();
}

enum class Phase { Enter, Stay, Exit };

void tellTrigger(Collider& trigger, Collider& other, Phase phase) {
    auto deliver = [phase](Collider& to, Collider& about) {
        const std::uint8_t hook = phase == Phase::Enter ? 16 : phase == Phase::Stay ? 32 : 64;
        tell(to, hook, "trigger", [&](Behaviour& b) {
            if (phase == Phase::Enter)
                b.onTriggerEnter(about);
            else if (phase == Phase::Stay)
                b.onTriggerStay(about);
            else
                b.onTriggerExit(about);
        });
    };
    deliver(trigger, other);
    // A trigger on the other side hears about this one from its own scan.
    if (!other.isTrigger && other.alive() && trigger.alive()) deliver(other, trigger);
}

glm::vec3 velocityOf(const btCollisionObject* o) {
    if (o->getUserIndex() != 2) return glm::vec3(0);
    return static_cast<Rigidbody*>(o->getUserPointer())->state().velocityBeforeStep;
}
} // namespace

namespace {
std::array<float, 12> poseOf(const btTransform& t) {
    std::array<float, 12> pose;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) pose[static_cast<std::size_t>(row * 3 + col)] = t.getBasis()[row][col];
    for (int i = 0; i < 3; ++i) pose[static_cast<std::size_t>(9 + i)] = t.getOrigin()[i];
    return pose;
}

/// A collision object as a trigger's scan compares it: its revision, layer and pose.
TriggerNeighbour describe(const btCollisionObject* o) {
    TriggerNeighbour n;
    n.object = o;
    if (o->getUserIndex() == 1) {
        const auto* c = static_cast<const Collider*>(o->getUserPointer());
        n.revision = c->state().revision;
        n.layer = c->object().layer();
    } else if (o->getUserIndex() == 2) {
        const auto* r = static_cast<const Rigidbody*>(o->getUserPointer());
        n.revision = r->state().revision;
        n.layer = r->object().layer();
    }
    n.pose = poseOf(o->getWorldTransform());
    return n;
}

using Box = std::array<float, 6>;

Box boxOf(const btVector3& min, const btVector3& max) {
    return {float(min.x()), float(min.y()), float(min.z()), float(max.x()), float(max.y()), float(max.z())};
}

/// Boxes that meet or touch, with a hair to spare: a search that might find an object is never skipped.
bool meet(const Box& a, const Box& b) {
    constexpr float hair = 1e-3f;
    for (int i = 0; i < 3; ++i)
        if (a[i] > b[i + 3] + hair || b[i] > a[i + 3] + hair) return false;
    return true;
}

/// Gathers what the broad phase finds within a box, as the exact test would see it.
struct Neighbours : btBroadphaseAabbCallback {
    std::vector<TriggerNeighbour> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(describe(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
        return true;
    }
};
} // namespace

std::vector<TriggerNeighbour> PhysicsWorld::neighboursOf(const btCollisionObject& trigger, std::size_t expected) {
    btVector3 min, max;
    trigger.getCollisionShape()->getAabb(trigger.getWorldTransform(), min, max);
    Neighbours scan;
    scan.found.reserve(expected);
    bullet().getBroadphase()->aabbTest(min, max, scan);
    std::sort(scan.found.begin(), scan.found.end(),
              [](const TriggerNeighbour& a, const TriggerNeighbour& b) { return a.object < b.object; });
    return std::move(scan.found);
}

bool PhysicsWorld::noteChangedObjects() {
    // Compared by place in the world's list, which changes only as objects come and go: an object
    // found at another place counts as changed, which costs a search at most, never a missed one.
    changedBoxes_.clear();
    const btCollisionObjectArray& all = bullet().getCollisionObjectArray();
    std::size_t kept = 0;
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject* o = all[i];
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (!proxy) continue;
        if (kept == seenObjects_.size()) seenObjects_.emplace_back();
        SeenObject& seen = seenObjects_[kept++];
        const Box filed = boxOf(proxy->m_aabbMin, proxy->m_aabbMax);
        const TriggerNeighbour now = describe(o);
        if (seen.box == filed && seen.seen == now) continue;
        if (seen.seen.object) changedBoxes_.push_back(seen.box);
        // Where the shape is now as well as where the broad phase has it filed, which a moved body
        // that sleeps may not have caught up with yet.
        btVector3 min, max;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), min, max);
        changedBoxes_.push_back(boxOf(min, max));
        changedBoxes_.push_back(filed);
        seen.seen = now;
        seen.box = filed;
    }
    for (std::size_t i = kept; i < seenObjects_.size(); ++i) changedBoxes_.push_back(seenObjects_[i].box);
    seenObjects_.resize(kept);
    return !changedBoxes_.empty();
}

bool PhysicsWorld::nearChange(const Box& box) const {
    for (const Box& changed : changedBoxes_)
        if (meet(box, changed)) return true;
    return false;
}

bool PhysicsWorld::rescanTrigger(Collider& trigger, std::map<std::uint64_t, Ref<Collider>>& now, bool settled) {
    // Most triggers lie still among still things (a bush beside the ground it grows on): the exact
    // test runs again only when something within reach has moved, changed shape or come or gone.
    // When the trigger was looked at in the last pass, its box has held and no object that changed
    // since lies within it, the broad phase would find what it found then, so even that search is spared.
    auto& st = trigger.state();
    const unsigned mask = Layers::collisionMask(trigger.object().layer());
    btVector3 min, max;
    st.object->getCollisionShape()->getAabb(st.object->getWorldTransform(), min, max);
    const Box box = boxOf(min, max);
    const bool lookedAtLast = settled && st.scannedPass + 1 == triggerPass_ && box == st.scannedBox;
    st.scannedPass = triggerPass_;
    if (lookedAtLast && mask == st.scannedMask && !st.neighbours.empty() && !nearChange(box)) return false;
    st.scannedBox = box;
    std::vector<TriggerNeighbour> neighbours = neighboursOf(*st.object, st.neighbours.size() + 4);
    if (mask == st.scannedMask && !st.neighbours.empty() && neighbours == st.neighbours) return false;
    for (Collider* other : touching(*st.object, mask, true))
        if (other != &trigger && !sameThing(trigger, *other)) now.emplace(other->id(), other);
    st.neighbours = std::move(neighbours);
    st.scannedMask = mask;
    return true;
}

void PhysicsWorld::deliverTriggers() {
    ++triggerPass_;
    const bool settled = !changedDuringPass_;
    const std::uint64_t toldBefore = told;
    noteChangedObjects();
    // Plain pointers, as most triggers are passed over without a word: taking a reference to each of a
    // world's triggers at every step cost more than the scans. A callback that changes the scene's shape
    // may have destroyed triggers still to come, so the rest of the list is then checked against the
    // world's own.
    std::vector<Collider*> triggers;
    for (auto* c : colliders_)
        if (c->isTrigger && c->state().object) triggers.push_back(c);
    std::uint64_t shape = Object::structureVersion();
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (shape != Object::structureVersion()) {
            const std::unordered_set<const Collider*> registered(colliders_.begin(), colliders_.end());
            const auto rest = triggers.begin() + std::ptrdiff_t(i);
            triggers.erase(
                std::remove_if(rest, triggers.end(), [&](const Collider* c) { return !registered.count(c); }),
                triggers.end());
            shape = Object::structureVersion();
            if (i >= triggers.size()) break;
        }
        Collider* trigger = triggers[i];
        if (!trigger->alive() || !trigger->state().registered || !trigger->state().object) continue;
        std::map<std::uint64_t, Ref<Collider>> now;
        const bool changed = rescanTrigger(*trigger, now, settled);
        if (!changed) {
            // The same things as at the last step are inside: each stays. Callbacks may change the list.
            std::vector<Ref<Collider>> still;
            for (auto& [id, other] : trigger->state().inside) still.push_back(other);
            for (auto& other : still)
                if (other && trigger->alive()) tellTrigger(*trigger, *other, Phase::Stay);
            continue;
        }
        auto before = std::move(trigger->state().inside);
        trigger->state().inside = now;
        for (auto& [id, other] : now) {
            if (!other || !trigger->alive()) continue;
            tellTrigger(*trigger, *other, before.count(id) ? Phase::Stay : Phase::Enter);
        }
        for (auto& [id, other] : before)
            if (!now.count(id) && other && trigger->alive() && other->state().registered)
                tellTrigger(*trigger, *other, Phase::Exit);
    }
    changedDuringPass_ = told != toldBefore && noteChangedObjects();
}

void PhysicsWorld::deliverContacts() {
    struct Contact {
        Ref<Collider> a, b;
        Collision forA, forB;
    };
    std::vector<Contact> fresh;
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> current;
    auto& dispatcher = *bullet().getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A pair touches from its first close point until its last point is gone, so resting
        // contacts that jitter do not report again.
        int close = -1;
        for (int p = 0; p < m->getNumContacts() && close < 0; ++p)
            if (m->getContactPoint(p).getDistance() <= 0.01f) close = p;
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint& cp = m->getContactPoint(close < 0 ? 0 : close);
        Collider* a = colliderOf(m->getBody0(), cp.m_index0);
        Collider* b = colliderOf(m->getBody1(), cp.m_index1);
        if (!a || !b || a->isTrigger || b->isTrigger) continue;
        std::pair<std::uint64_t, std::uint64_t> key{std::min(a->id(), b->id()), std::max(a->id(), b->id())};
        bool before = touching_.count(key) > 0;
        if (!before && close < 0) continue;
        current[key] = 1;
        if (before) continue;
        glm::vec3 point = bt::vec(cp.getPositionWorldOnB());
        glm::vec3 rel = velocityOf(m->getBody0()) - velocityOf(m->getBody1());
        glm::vec3 normal = bt::vec(cp.m_normalWorldOnB);
        Collision forA{b, b->attachedRigidbody(), b->objectPtr(), rel, point, normal};
        Collision forB{a, a->attachedRigidbody(), a->objectPtr(), -rel, point, -normal};
        fresh.push_back({a, b, forA, forB});
    }
    touching_ = std::move(current);
    for (auto& c : fresh) {
        if (c.a && c.b) tell(*c.a, 128, "collision", [&](Behaviour& b) { b.onCollision(c.forA); });
        if (c.a && c.b) tell(*c.b, 128, "collision", [&](Behaviour& b) { b.onCollision(c.forB); });
    }
}

} // namespace fm
