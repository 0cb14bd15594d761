// Starting, joining and leaving a game, and what this peer can tell about it.
#include "engine/net/Network.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkState.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace fm {
namespace net {

// Built on the first call, so a query such as isHost can be made before any game has been started.
State& state() {
    static State s;
    return s;
}

// Starts a body with its kind byte; the caller appends the fields, as join does with the protocol
// version.
WireWriter message(MessageKind kind) {
    WireWriter w;
    w.u8(static_cast<std::uint8_t>(kind));
    return w;
}

// Drops the body silently when the connection is unknown or has not been welcomed yet, so callers
// need not check first.
void sendTo(ConnectionId connection, const std::vector<std::uint8_t>& body) {
    auto& s = state();
    auto it = s.peers.find(connection);
    if (it != s.peers.end() && it->second.welcomed) s.transport->send(it->second.link, body);
}

// The same body goes to each welcomed peer that observes the identity, apart from `except`, which
// lets a sender be spared its own data.
void sendToObservers(const NetworkIdentity& identity, const std::vector<std::uint8_t>& body, ConnectionId except) {
    for (auto& [id, peer] : state().peers)
        if (peer.welcomed && id != except && identity.observedBy(id)) state().transport->send(peer.link, body);
}

} // namespace net

using net::Role;
using net::state;

// Any game under way is left first, even if listening then fails. The transport moves into the
// shared state once it listens, so a failure leaves this peer idle.
bool Network::host(std::uint16_t port) {
    auto& s = state();
    if (s.role != Role::Idle) stop();
    auto transport = std::make_unique<Transport>();
    std::string error;
    if (!transport->listen(port, error)) {
        log::error("cannot host a game: {}", error);
        return false;
    }
    // Strangers may not hold the host up: few at once, a bounded rate, small frames, a hello in time.
    transport->guardStrangers(StrangerLimits{});
    transport->setFrameDeadline(net::kFrameDeadlineSeconds);
    s.transport = std::move(transport);
    s.role = Role::Host;
    s.self = kHostConnection;
    // Joining clients are numbered from 1, as 0 is the host's own client.
    s.nextConnection = 1;
    log::info("hosting on port {}", s.transport->listeningPort());
    // Comes last, so that the role, connection number and transport are in place for whatever the
    // player's spawn callbacks ask.
    guarded("spawning the host's player", [] { net::spawnPlayerFor(kHostConnection); });
    return true;
}

// Returns before the connection is made. Until the host has given this peer a number, self stays
// kNoConnection, so isActive is true while isClientConnected is false.
void Network::join(const std::string& address, std::uint16_t port) {
    auto& s = state();
    if (s.role != Role::Idle) stop();
    s.transport = std::make_unique<Transport>();
    s.transport->setFrameDeadline(net::kFrameDeadlineSeconds);
    s.role = Role::Client;
    s.self = kNoConnection;
    // Cleared here and not in shutDown, so the host's reason can still be read after the
    // connection ends, but does not linger into a new attempt.
    s.refusal.clear();
    s.hostLink = s.transport->connect(address, port);
    auto hello = net::message(net::MessageKind::Hello);
    hello.u32(net::kProtocolVersion);
    s.transport->send(s.hostLink, hello.bytes());
    log::info("joining {}:{}", address, port);
}

namespace net {
// Ends the game without raising an event and returns whether this peer was a client, so that the
// caller can raise disconnected with its own reason. Returns false when already idle. The player
// limit, message limit and templates are kept for the next game.
bool shutDown() {
    auto& s = state();
    if (s.role == Role::Idle) return false;
    bool wasClient = s.role == Role::Client;
    // Walks a copy, because stopping an object may change the spawned map. The role is still set
    // here, so stop callbacks see the host or client they ran under. A client destroys its
    // mirrored objects; the host's stay in the scene.
    for (auto& [id, ref] : std::map(s.spawned))
        if (NetworkIdentity* identity = ref.get()) {
            stopObject(*identity);
            if (wasClient) identity->object().destroy();
        }
    s.spawned.clear();
    for (auto& [name, copies] : s.pool)
        for (auto& copy : copies)
            if (copy) copy->destroy();
    s.pool.clear();
    s.localCalls.clear();
    s.peers.clear();
    if (s.transport) {
        // Queued messages are pushed out before the links close, or the last ones sent would be
        // lost.
        s.transport->flush();
        s.transport->closeAll();
    }
    s.transport.reset();
    s.role = Role::Idle;
    s.self = kNoConnection;
    s.hostLink = 0;
    return wasClient;
}
} // namespace net

// The event is raised after everything is reset, so a listener finds the peer idle and may host or
// join again from the handler. A stopping host raises nothing.
void Network::stop() {
    if (net::shutDown()) state().disconnected.raise("left the game");
}

bool Network::isHost() { return state().role == Role::Host; }
bool Network::isActive() { return state().role != Role::Idle; }
bool Network::isClientConnected() { return state().role == Role::Client && state().self != kNoConnection; }
std::uint16_t Network::port() { return state().transport ? state().transport->listeningPort() : 0; }
ConnectionId Network::localConnection() { return state().self; }

std::vector<ConnectionId> Network::connections() {
    std::vector<ConnectionId> out;
    if (!isHost()) return out;
    out.push_back(kHostConnection);
    for (auto& [id, peer] : state().peers)
        if (peer.welcomed) out.push_back(id);
    return out;
}

void Network::setMessageLimit(std::size_t perFrame) { state().messageLimit = perFrame; }

void Network::setMaxPlayers(int players, std::string fullReason) {
    // The host's own player counts, so the least is 1: a call with 0 stores 1.
    state().maxPlayers = std::max(players, 1);
    state().fullReason = std::move(fullReason);
}
int Network::maxPlayers() { return state().maxPlayers; }
const std::string& Network::refusal() { return state().refusal; }

void Network::disconnect(ConnectionId connection) {
    if (isHost() && state().peers.count(connection)) net::dropConnection(connection, "disconnected by the host");
}

// Null has two causes: the id is not in the map, or its entry remains but the object behind it is
// gone.
NetworkIdentity* Network::find(NetId id) {
    auto& spawned = state().spawned;
    auto it = spawned.find(id);
    return it == spawned.end() ? nullptr : it->second.get();
}

Object* Network::playerObject(ConnectionId connection) {
    for (auto& [id, ref] : state().spawned)
        if (ref && ref->playerOf() == connection) return &ref->object();
    return nullptr;
}

std::vector<NetworkIdentity*> Network::ownedBy(ConnectionId connection) {
    std::vector<NetworkIdentity*> out;
    for (auto& [id, ref] : state().spawned)
        if (ref && ref->owner() == connection) out.push_back(ref.get());
    return out;
}

Event<ConnectionId>& Network::clientJoined() { return state().joined; }
Event<ConnectionId>& Network::clientLeaving() { return state().leaving; }
Event<>& Network::connectedToHost() { return state().connected; }
Event<const std::string&>& Network::disconnectedFromHost() { return state().disconnected; }

void Network::sceneCleared() {
    auto& s = state();
    // Drops the entries whose objects are gone; an object that outlived the scene keeps its id and
    // stays findable.
    std::erase_if(s.spawned, [](auto& entry) { return !entry.second; });
    s.templates.clear();
}

// A client ignores `to` and sends to its host. Unlike sendTo, the host also reaches peers not yet
// welcomed; an idle peer or an unknown connection sends nothing.
void Network::sendRaw(ConnectionId to, std::span<const std::uint8_t> body) {
    auto& s = state();
    if (s.role == Role::Client)
        s.transport->send(s.hostLink, body);
    else if (auto it = s.peers.find(to); s.role == Role::Host && it != s.peers.end())
        s.transport->send(it->second.link, body);
}

} // namespace fm
