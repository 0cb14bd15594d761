// Trigger enter, stay and exit, and contacts with their relative speed, delivered after each step to
// the behaviours of both sides.
#include "engine/core/Fault.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsConvert.h"

#include <algorithm>
#include <set>

namespace fm {
namespace {

/// The objects a collider speaks for: its own, and its body's when that differs. A behaviour whose
/// hook for this event (`hook`, as in Behaviour::hookFoundEmpty) has shown itself empty is left out.
std::vector<Ref<Behaviour>> listenersOf(Collider& c, std::uint8_t hook) {
    std::vector<Ref<Behaviour>> out;
    auto addFrom = [&](Object& o) {
        for (auto& b : o.behaviours())
            if (b->alive() && !b->hookFoundEmpty(hook) && b->isActiveAndEnabled()) out.emplace_back(b.get());
    };
    addFrom(c.object());
    if (Rigidbody* body = c.attachedRigidbody(); body && &body->object() != &c.object()) addFrom(body->object());
    return out;
}

template <class F> void tell(Collider& listener, std::uint8_t hook, const char* what, F&& call) {
    for (auto& ref : listenersOf(listener, hook))
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) guarded(what, [&] { call(*b); });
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
/// Gathers what the broad phase finds within a box, as the exact test would see it.
struct Neighbours : btBroadphaseAabbCallback {
    std::vector<TriggerNeighbour> found;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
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
        const btTransform& t = o->getWorldTransform();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) n.pose[static_cast<std::size_t>(row * 3 + col)] = t.getBasis()[row][col];
        for (int i = 0; i < 3; ++i) n.pose[static_cast<std::size_t>(9 + i)] = t.getOrigin()[i];
        found.push_back(n);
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

bool PhysicsWorld::rescanTrigger(Collider& trigger, std::map<std::uint64_t, Ref<Collider>>& now) {
    // Most triggers lie still among still things (a bush beside the ground it grows on): the exact
    // test runs again only when something within reach has moved, changed shape or come or gone.
    auto& st = trigger.state();
    const unsigned mask = Layers::collisionMask(trigger.object().layer());
    std::vector<TriggerNeighbour> neighbours = neighboursOf(*st.object, st.neighbours.size() + 4);
    if (mask == st.scannedMask && !st.neighbours.empty() && neighbours == st.neighbours) return false;
    for (Collider* other : touching(*st.object, mask, true))
        if (other != &trigger && !sameThing(trigger, *other)) now.emplace(other->id(), other);
    st.neighbours = std::move(neighbours);
    st.scannedMask = mask;
    return true;
}

void PhysicsWorld::deliverTriggers() {
    std::vector<Ref<Collider>> triggers;
    for (auto* c : colliders_)
        if (c->isTrigger && c->state().object) triggers.emplace_back(c);
    for (auto& ref : triggers) {
        Collider* trigger = ref.get();
        if (!trigger || !trigger->state().registered || !trigger->state().object) continue;
        std::map<std::uint64_t, Ref<Collider>> now;
        const bool changed = rescanTrigger(*trigger, now);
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
