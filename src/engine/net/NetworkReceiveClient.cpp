// Handling what the host sends: spawns and withdrawals, state, calls, authority and poses.
#include "engine/core/Log.h"
#include "engine/net/NetworkState.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Scene.h"

namespace fm {
namespace net {
namespace {

void despawnOnClient(WireReader& r) {
    NetId id = r.u32();
    bool destroyed = r.boolean();
    NetworkIdentity* identity = Network::find(id);
    if (!identity) return; // already gone here
    // Stopped before it is hidden or destroyed, so that the stop callbacks still find the object's
    // state readable.
    stopObject(*identity);
    Object& o = identity->object();
    if (destroyed) {
        o.destroy();
        return;
    }
    o.setActive(false);
    // Kept under its template's name, where pooledOrNew looks when the host next spawns that
    // template.
    state().pool[identity->spawnTemplate].emplace_back(&o);
}

/// A withdrawn copy of the template, shown again, or a new one.
Object* pooledOrNew(const std::string& templateName, glm::vec3 position, glm::quat rotation) {
    auto& pooled = state().pool[templateName];
    while (!pooled.empty()) {
        Object* o = pooled.back().get();
        pooled.pop_back();
        // A pooled object may have been destroyed while it lay hidden; such entries are dropped
        // and the search goes on.
        if (!o || o->destroyPending()) continue;
        // Placed while still inactive, so it is never active at the pose it was withdrawn in.
        o->setPositionAndRotation(position, rotation);
        o->setActive(true);
        return o;
    }
    return instantiateTemplate(templateName, position, rotation);
}

// The whole message is read and checked before the scene is touched: a short or malformed one
// throws with no object made or replaced.
void spawnOnClient(WireReader& r) {
    auto& s = state();
    NetId id = r.u32();
    std::string templateName = r.text();
    ConnectionId owner = r.i32();
    ConnectionId playerOf = r.i32();
    auto position = wireRead<glm::vec3>(r);
    auto rotation = wireRead<glm::quat>(r);
    checkReceivedPose("spawn of " + templateName, position, rotation);
    std::uint32_t count = r.u32();
    // Checked before the loop, so that a count in the billions in a message with 40 bytes left
    // fails here and not after filling memory.
    if (count > r.remaining()) fail("spawn of {} claims {} behaviours", templateName, count);
    std::vector<std::vector<std::uint8_t>> states;
    for (std::uint32_t i = 0; i < count; ++i) states.push_back(r.block());
    if (id == 0) fail("spawn with net id 0");
    // A spawn for an id already in use replaces the old object; it is stopped first, as in a
    // despawn.
    if (NetworkIdentity* old = Network::find(id)) {
        stopObject(*old);
        old->object().destroy();
    }
    Object* copy = pooledOrNew(templateName, position, rotation);
    auto* identity = copy->get<NetworkIdentity>();
    // Id, owner and player are set and the object registered before any state is read, because
    // reading can run hooks, and these may ask about authority or look the object up.
    IdentityAccess::netId(*identity) = id;
    IdentityAccess::owner(*identity) = owner;
    IdentityAccess::playerOf(*identity) = playerOf;
    s.spawned[id] = Ref<NetworkIdentity>(identity);
    auto behaviours = identity->networkBehaviours();
    if (behaviours.size() != states.size())
        log::warn("spawn of {}: {} states for {} networked behaviours", templateName, states.size(), behaviours.size());
    // Each state has its own block and guard, so a fault in one leaves the rest readable. With 3
    // states for 2 behaviours, the first two are applied and the third is ignored.
    for (std::size_t i = 0; i < behaviours.size() && i < states.size(); ++i)
        guarded(fmt::format("first state of {}", behaviours[i]->typeName()), [&] {
            WireReader state(states[i]);
            behaviours[i]->readState(state, true);
        });
    // Last, since onStartClient promises that the first state is already in place.
    runClientStarts(*identity);
}

void stateOnClient(WireReader& r) {
    NetworkIdentity* identity = nullptr;
    NetworkBehaviour& b = behaviourOf(r, identity);
    auto body = r.block();
    WireReader reader(body);
    // False reads the changes-only form, matching what flushChanges writes; the full form comes
    // only with a spawn.
    b.readState(reader, false);
}

void callOnClient(WireReader& r) {
    NetworkIdentity* identity = nullptr;
    NetworkBehaviour& b = behaviourOf(r, identity);
    std::uint32_t method = r.u32();
    auto args = r.block();
    // The false refuses a method that is a command, so the host can run only calls here. The body
    // gets this client's own connection.
    invokeMethod(b, method, args, state().self, false);
}

void authorityOnClient(WireReader& r) {
    NetId id = r.u32();
    ConnectionId owner = r.i32();
    NetworkIdentity* identity = Network::find(id);
    if (!identity) fail("authority change for unknown net id {}", id);
    // Authority is compared before and after, so callbacks run only on a real change. When the
    // owner goes from 2 to 3, peer 2 loses authority, peer 3 gains it and peer 4 runs neither;
    // repeating the same owner runs nothing.
    bool had = identity->hasAuthority();
    IdentityAccess::owner(*identity) = owner;
    bool has = identity->hasAuthority();
    if (had && !has) eachNetworkBehaviour(*identity, "onAuthorityLost", &NetworkBehaviour::onAuthorityLost);
    if (!had && has) eachNetworkBehaviour(*identity, "onAuthorityGained", &NetworkBehaviour::onAuthorityGained);
}

void transformOnClient(WireReader& r) {
    NetworkIdentity* identity = nullptr;
    NetworkBehaviour& b = behaviourOf(r, identity);
    auto body = r.block();
    auto* t = dynamic_cast<NetworkTransform*>(&b);
    if (!t) fail("{} is not a transform synchroniser", b.typeName());
    WireReader reader(body);
    // Applied without passing it on. When the host relays a client's pose it names that client as
    // the exception, so an owner is not sent its own pose back.
    t->receive(reader);
}

} // namespace

void handleOnClient(WireReader& r) {
    auto kind = static_cast<MessageKind>(r.u8());
    switch (kind) {
    case MessageKind::Welcome: {
        auto& s = state();
        ConnectionId self = r.i32();
        std::uint64_t token = r.u64();
        // Answered at once: the host lets a peer in only once it has shown it reads what it is sent.
        auto ready = message(MessageKind::Ready);
        ready.u64(token);
        s.transport->send(s.hostLink, ready.bytes());
        // Stored before the event is raised, so that its handlers can already tell which
        // connection is theirs.
        s.self = self;
        s.connected.raise();
        return;
    }
    case MessageKind::Refuse:
        state().refusal = r.text();
        // pollClient takes a non-empty refusal as the sign to shut down, so an empty reason must
        // be given some text or the refusal would go unnoticed.
        if (state().refusal.empty()) state().refusal = "The host turned us away";
        return;
    case MessageKind::Spawn:
        return spawnOnClient(r);
    case MessageKind::Despawn:
        return despawnOnClient(r);
    case MessageKind::State:
        return stateOnClient(r);
    case MessageKind::Call:
        return callOnClient(r);
    case MessageKind::Authority:
        return authorityOnClient(r);
    case MessageKind::Transform:
        return transformOnClient(r);
    default:
        fail("the host sent unknown message kind {}", static_cast<int>(kind));
    }
}

} // namespace net
} // namespace fm
