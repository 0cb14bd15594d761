// Receiving: accepting connections, reading messages and handing each to its handler; the host's own
// handlers live here, the clients' in NetworkReceiveClient.cpp. Every handler runs guarded, so a
// short, oversized or nonsensical message aborts only itself.
#include "engine/core/Log.h"
#include "engine/net/NetworkState.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Scene.h"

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

namespace {

void welcome(ConnectionId from, WireReader& r) {
    auto& s = state();
    RemotePeer& peer = s.peers.at(from);
    if (peer.welcomed) fail("connection {} said hello twice", from);
    std::uint32_t version = r.u32();
    if (version != kProtocolVersion) {
        dropConnection(from, fmt::format("speaks protocol {}, not {}", version, kProtocolVersion));
        return;
    }
    std::size_t players = 1; // the host's own
    for (auto& [id, other] : s.peers) players += other.welcomed;
    if (players >= static_cast<std::size_t>(s.maxPlayers)) {
        auto refuse = message(MessageKind::Refuse);
        refuse.text(s.fullReason);
        s.transport->send(peer.link, refuse.bytes());
        dropConnection(from, fmt::format("refused: {} players are in already", players));
        return;
    }
    s.transport->trust(peer.link);
    flushChanges(); // the newcomer's first states must not be followed by changes they already hold
    peer.welcomed = true;
    auto w = message(MessageKind::Welcome);
    w.i32(from);
    sendTo(from, w.bytes());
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
    for (LinkId link : accepted) s.peers[s.nextConnection++] = RemotePeer{link, false};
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
    bool welcomed = state().peers.at(from).welcomed;
    if (kind == MessageKind::Hello) return welcome(from, r);
    if (!welcomed) fail("connection {} sent message {} before hello", from, static_cast<int>(kind));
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