// Spawning, withdrawing and destroying networked objects, ownership, and the start and stop
// callbacks that go with them.
#include "engine/core/Log.h"
#include "engine/net/NetworkState.h"
#include "engine/scene/Scene.h"

namespace fm {
namespace net {

// Puts networked objects into play on the host and takes them out again. A spawn checks the role,
// the identity and the template, then spawnOnHost numbers the object, enters it in
// state().spawned, sends it to joined observers and runs the start callbacks. withdraw goes the
// other way: callbacks, message, and only then is the id dropped, because the first two still need
// it. Callbacks run through guarded, one behaviour at a time.
void eachNetworkBehaviour(NetworkIdentity& identity, const char* what, void (NetworkBehaviour::*callback)()) {
    for (NetworkBehaviour* b : identity.networkBehaviours())
        guarded(fmt::format("{}.{}", b->typeName(), what), [&] { (b->*callback)(); });
}

// Each pass walks every behaviour before the next begins, so onAuthorityGained can rely on
// onStartClient having run on the whole object. Owner and player must already be set, as
// spawnOnHost does.
void runClientStarts(NetworkIdentity& identity) {
    eachNetworkBehaviour(identity, "onStartClient", &NetworkBehaviour::onStartClient);
    if (identity.isLocalPlayer())
        eachNetworkBehaviour(identity, "onStartLocalPlayer", &NetworkBehaviour::onStartLocalPlayer);
    if (identity.hasAuthority())
        eachNetworkBehaviour(identity, "onAuthorityGained", &NetworkBehaviour::onAuthorityGained);
}

void forgetObject(NetworkIdentity& identity) {
    // Comes first because the table key is read from the identity, and the next line zeroes it.
    state().spawned.erase(IdentityAccess::netId(identity));
    IdentityAccess::netId(identity) = 0;
    IdentityAccess::owner(identity) = kNoConnection;
    IdentityAccess::playerOf(identity) = kNoConnection;
    IdentityAccess::serverCopy(identity) = false;
}

void stopObject(NetworkIdentity& identity) {
    if (!identity.isSpawned()) return;
    // Runs while id and owner are still in place. Unlike withdraw, this path sends no despawn
    // message.
    eachNetworkBehaviour(identity, "onStopNetwork", &NetworkBehaviour::onStopNetwork);
    forgetObject(identity);
}

std::vector<std::uint8_t> spawnMessage(const NetworkIdentity& identity, ConnectionId to) {
    auto w = message(MessageKind::Spawn);
    const Object& o = identity.object();
    w.u32(identity.netId());
    w.text(identity.spawnTemplate);
    w.i32(identity.owner());
    w.i32(identity.playerOf());
    wireWrite(w, o.position());
    wireWrite(w, o.rotation());
    auto behaviours = identity.networkBehaviours();
    w.u32(static_cast<std::uint32_t>(behaviours.size()));
    for (NetworkBehaviour* b : behaviours) {
        WireWriter body;
        // True asks for the full state, since the receiver has no earlier state to apply changes
        // to.
        b->writeState(body, true);
        w.block(body.bytes());
    }
    return w.take();
}

/// The host's half of spawning: id, table, first state out, then the host's start callbacks.
void spawnOnHost(NetworkIdentity& identity, ConnectionId owner, ConnectionId playerOf) {
    auto& s = state();
    // Ids count up from 1, which leaves 0 free as the value forgetObject writes.
    IdentityAccess::netId(identity) = s.nextNetId++;
    IdentityAccess::owner(identity) = owner;
    IdentityAccess::playerOf(identity) = playerOf;
    IdentityAccess::serverCopy(identity) = true;
    s.spawned[IdentityAccess::netId(identity)] = Ref<NetworkIdentity>(&identity);
    // The spawn message carries the full state, so older change marks would only send it twice.
    // Clearing them before the callbacks keeps whatever onStartServer changes marked for the next
    // flush.
    for (NetworkBehaviour* b : identity.networkBehaviours()) b->clearDirty();
    // Peers still joining are skipped. Sending before the callbacks puts the spawn message ahead
    // of any call a callback makes.
    for (auto& [id, peer] : s.peers)
        if (peer.joined && identity.observedBy(id)) s.transport->send(peer.link, spawnMessage(identity, id));
    eachNetworkBehaviour(identity, "onStartServer", &NetworkBehaviour::onStartServer);
    runClientStarts(identity);
}

std::vector<std::uint8_t> despawnMessage(NetId id, bool destroyed) {
    auto w = message(MessageKind::Despawn);
    w.u32(id);
    w.boolean(destroyed);
    return w.take();
}

void withdraw(NetworkIdentity& identity, bool destroyed) {
    if (!identity.isSpawned() || !identity.isServer()) return;
    // Stop callbacks first, so calls they send still reach the clients' copies.
    eachNetworkBehaviour(identity, "onStopNetwork", &NetworkBehaviour::onStopNetwork);
    // The message has to be built before forgetObject clears the id it carries.
    sendToObservers(identity, despawnMessage(identity.netId(), destroyed));
    forgetObject(identity);
}

Object* instantiateTemplate(std::string_view templateName, glm::vec3 position, glm::quat rotation) {
    if (!Network::isRegisteredTemplate(templateName)) fail("'{}' is not a registered network template", templateName);
    const Object* tmpl = Scene::current().findTemplate(templateName);
    // Registration alone is not enough: a name in state().templates may have no template in the
    // current scene.
    if (!tmpl) fail("network template '{}' is not in this scene", templateName);
    return Scene::current().instantiate(*tmpl, position, rotation);
}

void spawnPlayerFor(ConnectionId connection) {
    // With no player template set, a client joins without a player object.
    if (state().playerTemplate.empty()) return;
    Object* player = instantiateTemplate(state().playerTemplate, {}, {1, 0, 0, 0});
    Network::spawnPlayer(*player, connection);
}

void dropConnection(ConnectionId connection, const std::string& reason) {
    auto& s = state();
    auto it = s.peers.find(connection);
    // An unknown connection is ignored, and so is a second drop of the same one, since the entry
    // is erased at the end.
    if (it == s.peers.end()) return;
    log::info("connection {} ends: {}", connection, reason);
    if (it->second.joined) {
        // Raised first, so listeners can still find the player and the owned objects.
        s.leaving.raise(connection);
        // Goes before the loop below, so the player is withdrawn and not handed to the host.
        if (Object* player = Network::playerObject(connection)) Network::destroy(*player);
        // The host takes back whatever the leaving connection still owned; nothing else is lost.
        for (NetworkIdentity* owned : Network::ownedBy(connection))
            if (owned->isSpawned()) Network::setOwner(owned->object(), kHostConnection);
    }
    for (auto& [id, ref] : s.spawned)
        if (ref) std::erase(IdentityAccess::hiddenFrom(*ref), connection);
    // The link is read from the peer entry, so closing it must precede the erase.
    s.transport->close(it->second.link);
    s.peers.erase(connection);
}

} // namespace net

using net::IdentityAccess;
using net::state;

namespace {
NetworkIdentity& requireIdentity(Object& object, const char* what) {
    auto* identity = object.get<NetworkIdentity>();
    // `what` completes the sentence, as in "cannot spawn Crate: it has no NetworkIdentity".
    if (!identity) fail("cannot {} {}: it has no NetworkIdentity", what, object.name);
    return *identity;
}
bool requireHost(const char* what) {
    if (Network::isHost()) return true;
    log::error("only the host can {}", what);
    return false;
}
} // namespace

void Network::registerTemplate(std::string_view templateName) {
    // The cast is needed because registering writes the name into the template's own identity;
    // spawn checks that name and spawnMessage sends it.
    Object* tmpl = const_cast<Object*>(Scene::current().findTemplate(templateName));
    if (!tmpl) fail("cannot register network template {}: there is no such template", templateName);
    requireIdentity(*tmpl, "register as a network template").spawnTemplate = std::string(templateName);
    state().templates.emplace(templateName);
}

bool Network::isRegisteredTemplate(std::string_view templateName) {
    if (state().templates.find(templateName) != state().templates.end()) return true;
    // A template from data registers itself by naming itself in its identity.
    const Object* tmpl = Scene::current().findTemplate(templateName);
    const auto* identity = tmpl ? tmpl->get<NetworkIdentity>() : nullptr;
    // The names must match exactly: a template "Crate" whose identity says "Box" is not registered
    // this way.
    return identity && identity->spawnTemplate == templateName;
}

void Network::setPlayerTemplate(std::string templateName) { state().playerTemplate = std::move(templateName); }

Object* Network::spawnNew(std::string_view templateName, glm::vec3 position, glm::quat rotation, ConnectionId owner) {
    Object* copy = net::instantiateTemplate(templateName, position, rotation);
    // On a client the copy is still returned, but stays local and unspawned.
    if (isHost()) spawn(*copy, owner);
    return copy;
}

void Network::spawn(Object& object, ConnectionId owner) {
    if (!requireHost("spawn objects")) return;
    auto& identity = requireIdentity(object, "spawn");
    // Spawning twice does nothing, and the new owner is ignored; setOwner changes it.
    if (identity.isSpawned()) return;
    if (!isRegisteredTemplate(identity.spawnTemplate))
        fail("cannot spawn {}: template '{}' is not registered", object.name, identity.spawnTemplate);
    net::spawnOnHost(identity, owner, kNoConnection);
}

void Network::spawnPlayer(Object& object, ConnectionId connection) {
    if (!requireHost("spawn players")) return;
    auto& identity = requireIdentity(object, "spawn");
    // An object already in play is withdrawn first and comes back under a new id, with the
    // connection as both owner and player.
    if (identity.isSpawned()) unspawn(object);
    if (!isRegisteredTemplate(identity.spawnTemplate))
        fail("cannot spawn {}: template '{}' is not registered", object.name, identity.spawnTemplate);
    net::spawnOnHost(identity, connection, connection);
}

void Network::unspawn(Object& object) {
    if (auto* identity = object.get<NetworkIdentity>()) net::withdraw(*identity, false);
}

void Network::destroy(Object& object) {
    if (auto* identity = object.get<NetworkIdentity>()) net::withdraw(*identity, true);
    // Runs even without an identity or off the host, where the withdrawal is skipped.
    object.destroy();
}

void Network::setOwner(Object& object, ConnectionId owner) {
    if (!requireHost("hand out authority")) return;
    auto& identity = requireIdentity(object, "hand authority over");
    if (!identity.isSpawned() || IdentityAccess::owner(identity) == owner) return;
    ConnectionId before = IdentityAccess::owner(identity);
    // Set before the message and callbacks, so both see the new owner.
    IdentityAccess::owner(identity) = owner;
    auto w = net::message(net::MessageKind::Authority);
    w.u32(identity.netId());
    w.i32(owner);
    net::sendToObservers(identity, w.bytes());
    // Only the host's own gain or loss is reported here. Passing an object from client 3 to client
    // 4 runs neither callback on this peer; clients learn of it from the message.
    if (before == kHostConnection)
        net::eachNetworkBehaviour(identity, "onAuthorityLost", &NetworkBehaviour::onAuthorityLost);
    if (owner == kHostConnection)
        net::eachNetworkBehaviour(identity, "onAuthorityGained", &NetworkBehaviour::onAuthorityGained);
}

} // namespace fm
