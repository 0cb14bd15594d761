// Trigger enter, stay and exit, and contacts with their relative speed, delivered after each step to
// the behaviours of both sides.
#include "engine/core/Fault.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsConvert.h"

#include <set>

namespace fm {
namespace {

/// The objects a collider speaks for: its own, and its body's when that differs.
std::vector<Ref<Behaviour>> listenersOf(Collider& c) {
    std::vector<Ref<Behaviour>> out;
    auto addFrom = [&](Object& o) {
        for (auto& b : o.behaviours())
            if (b->alive() && b->isActiveAndEnabled()) out.emplace_back(b.get());
    };
    addFrom(c.object());
    if (Rigidbody* body = c.attachedRigidbody(); body && &body->object() != &c.object()) addFrom(body->object());
    return out;
}

template <class F> void tell(Collider& listener, const char* what, F&& call) {
    for (auto& ref : listenersOf(listener))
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
        tell(to, "trigger", [&](Behaviour& b) {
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

void PhysicsWorld::deliverTriggers() {
    std::vector<Ref<Collider>> triggers;
    for (auto* c : colliders_)
        if (c->isTrigger && c->state().object) triggers.emplace_back(c);
    for (auto& ref : triggers) {
        Collider* trigger = ref.get();
        if (!trigger || !trigger->state().registered || !trigger->state().object) continue;
        int layer = trigger->object().layer();
        std::map<std::uint64_t, Ref<Collider>> now;
        for (Collider* other : touching(*trigger->state().object, Layers::collisionMask(layer), true))
            if (other != trigger && !sameThing(*trigger, *other)) now.emplace(other->id(), other);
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
        if (c.a && c.b) tell(*c.a, "collision", [&](Behaviour& b) { b.onCollision(c.forA); });
        if (c.a && c.b) tell(*c.b, "collision", [&](Behaviour& b) { b.onCollision(c.forB); });
    }
}

} // namespace fm
