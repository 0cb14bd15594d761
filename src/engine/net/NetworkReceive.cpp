// Receiving: accepting connections, reading messages and handing each to its handler; the host's own
// handlers live here, the clients' in NetworkReceiveClient.cpp. Every handler runs guarded, so a
// short, oversized or nonsensical message aborts only itself.
#include "engine/core/Log.h"
#include "engine/net/NetworkState.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <random>

namespace fm {
namespace net {

NetworkBehaviour& behaviourOf(WireReader& r, NetworkIdentity*& identity) {
    NetId id = r.u32();
    identity = Network::find(id);
    if (!identity) fail("no spawned object has net id {}", id);
    std::uint32_t index = r.u32();
    NetworkBehaviour* b = identity->networkBehaviour(static_cast<int>(index));
    if (!b) fail("{} has no networked behaviour {}", identity->object().name, index);
    return *b;
}

namespace {
RemoteMethod& methodOf(NetworkBehaviour& b, std::uint32_t method) {
    RemoteMethod* m = b.findMethod(method);
    if (!m) fail("{} has no remote method {:#x}", b.typeName(), method);
    return *m;
}

/// Decodes the argument block and runs the body; the whole block is read before the body starts.
} // namespace

void invokeMethod(NetworkBehaviour& b, std::uint32_t method, std::span<const std::uint8_t> args, ConnectionId who) {
    RemoteMethod& m = methodOf(b, method);
    WireReader reader(args);
    m.invoke(reader, who);
}

void invokeMethod(NetworkBehaviour& b, std::uint32_t method, std::span<const std::uint8_t> args, ConnectionId who,
                  bool asCommand) {
    // A client names a method by its hash; naming a call's would otherwise run a host-only body on the host.
    if (methodOf(b, method).isCommand() != asCommand)
        fail("{} method {:#x} is not a {}", b.typeName(), method, asCommand ? "command" : "call");
    invokeMethod(b, method, args, who);
}

void checkReceivedPose(std::string_view what, const glm::vec3& position, glm::quat& rotation) {
    // Far beyond the largest island and the highest thing that falls onto it.
    constexpr float kFarthest = 1e6f;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(position[i]) || std::abs(position[i]) > kFarthest)
            fail("{} was sent a position that is not on any island", what);
    float lengthSquared = 0;
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(rotation[i])) fail("{} was sent a rotation that is not finite", what);
        lengthSquared += rotation[i] * rotation[i];
    }
    if (!(lengthSquared > 0.25f && lengthSquared < 4.0f)) fail("{} was sent a rotation that is no rotation", what);
    const float length = std::sqrt(lengthSquared);
    for (int i = 0; i < 4; ++i) rotation[i] /= length;
}

namespace {

/// Players in the game now: the host's own and every connection that has joined.
std::size_t playersIn() {
    std::size_t players = 1;
    for (auto& [id, other] : state().peers) players += other.joined;
    return players;
}

/// Turns the connection away when the game is full; true when it did.
bool refusedAsFull(ConnectionId from) {
    auto& s = state();
    const std::size_t players = playersIn();
    if (players < static_cast<std::size_t>(s.maxPlayers)) return false;
    auto refuse = message(MessageKind::Refuse);
    refuse.text(s.fullReason);
    s.transport->send(s.peers.at(from).link, refuse.bytes());
    dropConnection(from, fmt::format("refused: {} players are in already", players));
    return true;
}

/// A token a peer can answer with only by reading its welcome: drawn from a source a stranger cannot guess.
std::uint64_t newToken() {
    static std::mt19937_64 source{(std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()};
    std::uint64_t token = 0;
    while (token == 0) token = source();
    return token;
}

void welcome(ConnectionId from, WireReader& r) {
    auto& s = state();
    RemotePeer& peer = s.peers.at(from);
    if (peer.greeted) fail("connection {} said hello twice", from);
    std::uint32_t version = r.u32();
    if (version != kProtocolVersion) {
        dropConnection(from, fmt::format("speaks protocol {}, not {}", version, kProtocolVersion));
        return;
    }
    if (refusedAsFull(from)) return;
    // The welcome costs the host a few bytes; the game is sent only to a peer that answers it.
    peer.greeted = true;
    peer.token = newToken();
    auto w = message(MessageKind::Welcome);
    w.i32(from);
    w.u64(peer.token);
    s.transport->send(peer.link, w.bytes());
}

void join(ConnectionId from, WireReader& r) {
    auto& s = state();
    RemotePeer& peer = s.peers.at(from);
    if (!peer.greeted) fail("connection {} answered a welcome before saying hello", from);
    if (peer.joined) fail("connection {} answered its welcome twice", from);
    if (r.u64() != peer.token) {
        dropConnection(from, "answered the welcome with the wrong token");
        return;
    }
    // Another may have joined since this one was welcomed.
    if (refusedAsFull(from)) return;
    s.transport->trust(peer.link);
    flushChanges(); // the newcomer's first states must not be followed by changes they already hold
    peer.joined = true;
    for (auto& [id, ref] : std::map(s.spawned))
        if (ref && ref->observedBy(from)) sendTo(from, spawnMessage(*ref, from));
    spawnPlayerFor(from);
    s.joined.raise(from);
}

void commandOnHost(ConnectionId from, WireReader& r) {
    NetworkIdentity* identity = nullptr;
    NetworkBehaviour& b = behaviourOf(r, identity);
    std::uint32_t method = r.u32();
    auto args = r.block();
    if (identity->owner() != from) return;     // only the owner's commands count; others are dropped
    invokeMethod(b, method, args, from, true); // the command's body learns its sender from `from`
}

void transformOnHost(ConnectionId from, WireReader& r) {
    NetworkIdentity* identity = nullptr;
    NetworkBehaviour& b = behaviourOf(r, identity);
    auto body = r.block();
    if (identity->owner() != from) return; // only the owner drives its transform
    auto* t = dynamic_cast<NetworkTransform*>(&b);
    if (!t) fail("{} is not a transform synchroniser", b.typeName());
    WireReader reader(body);
    t->receive(reader);
    Network::sendTransform(b, body, from);
}

MessageKind kindOf(WireReader& r) { return static_cast<MessageKind>(r.u8()); }

bool runningLocalCalls = false;

void runLocalCalls() {
    // Only the calls queued before this pass: calls their bodies send wait for the next one.
    struct Running {
        Running() { runningLocalCalls = true; }
        ~Running() { runningLocalCalls = false; }
    } running;
    auto calls = std::move(state().localCalls);
    state().localCalls.clear();
    for (auto& call : calls) {
        NetworkBehaviour* b = call.target.get();
        if (!b || !b->isSpawned()) continue;
        guarded(fmt::format("{} call", b->typeName()),
                [&] { invokeMethod(*b, call.method, call.args, call.connection); });
    }
}

void pollHost(std::vector<LinkId>& accepted, std::vector<ReceivedFrame>& frames, std::vector<ClosedLink>& closed) {
    auto& s = state();
    auto connectionOf = [&](LinkId link) {
        for (auto& [id, peer] : s.peers)
            if (peer.link == link) return id;
        return kNoConnection;
    };
    for (LinkId link : accepted) s.peers[s.nextConnection++] = RemotePeer{link};
    std::map<ConnectionId, std::size_t> counts;
    for (auto& frame : frames) {
        ConnectionId from = connectionOf(frame.link);
        if (from == kNoConnection) continue;
        if (++counts[from] > s.messageLimit) {
            dropConnection(from, fmt::format("sent over {} messages in one frame", s.messageLimit));
            continue;
        }
        try {
            WireReader r(frame.body);
            handleOnHost(from, r);
        } catch (...) {
            // Named only when it fails: a flood of small messages must not pay for formatting.
            reportCurrentFault(fmt::format("message from connection {}", from));
        }
    }
    for (auto& c : closed)
        if (ConnectionId from = connectionOf(c.link); from != kNoConnection) dropConnection(from, c.reason);
}

void pollClient(std::vector<ReceivedFrame>& frames, std::vector<ClosedLink>& closed) {
    auto& s = state();
    for (auto& frame : frames) {
        guarded("message from the host", [&] {
            WireReader r(frame.body);
            handleOnClient(r);
        });
        if (!s.refusal.empty()) {
            log::info("the host turned us away: {}", s.refusal);
            std::string reason = s.refusal;
            shutDown();
            s.disconnected.raise(reason);
            return;
        }
    }
    for (auto& c : closed)
        if (c.link == s.hostLink && s.role == Role::Client) {
            log::info("connection to the host ends: {}", c.reason);
            std::string reason = c.reason;
            shutDown();
            s.disconnected.raise(reason);
        }
}

} // namespace

void handleOnHost(ConnectionId from, WireReader& r) {
    MessageKind kind = kindOf(r);
    const RemotePeer& peer = state().peers.at(from);
    if (kind == MessageKind::Hello) return welcome(from, r);
    if (kind == MessageKind::Ready) return join(from, r);
    if (!peer.joined)
        fail("connection {} sent message {} before {}", from, static_cast<int>(kind),
             peer.greeted ? "answering its welcome" : "hello");
    switch (kind) {
    case MessageKind::Command:
        return commandOnHost(from, r);
    case MessageKind::Transform:
        return transformOnHost(from, r);
    default:
        fail("connection {} sent message kind {}, which only the host sends", from, static_cast<int>(kind));
    }
}

} // namespace net

void Network::runQueuedCalls() {
    auto& s = net::state();
    // From inside a queued call, the pass under way runs the rest in their order.
    if (s.role != net::Role::Host || net::runningLocalCalls) return;
    // A body may queue calls of its own; a few passes settle any chain of them.
    for (int pass = 0; pass < 8 && !s.localCalls.empty(); ++pass) net::runLocalCalls();
}

void Network::poll() {
    auto& s = net::state();
    if (s.role == net::Role::Idle || !s.transport) return;
    if (s.role == net::Role::Host) net::runLocalCalls();
    std::vector<LinkId> accepted;
    std::vector<ReceivedFrame> frames;
    std::vector<ClosedLink> closed;
    s.transport->poll(accepted, frames, closed);
    if (s.role == net::Role::Host)
        net::pollHost(accepted, frames, closed);
    else
        net::pollClient(frames, closed);
}

} // namespace fm