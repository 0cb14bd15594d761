/*
 * Answers what an object is to this peer by comparing the stored owner and player connections with
 * the local one, and decides who sees it through a list of exceptions: a connection observes the
 * object unless it is listed. On the host, changing that list for a joined peer sends a spawn or
 * despawn at once. Destroying a spawned object passes through here too, so that the network layer
 * stops it.
 */
#include "engine/net/NetworkIdentity.h"

#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkState.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

bool NetworkIdentity::isServer() const { return netId_ != 0 && serverCopy_; }

bool NetworkIdentity::isLocalPlayer() const {
    return netId_ != 0 && playerOf_ != kNoConnection && playerOf_ == Network::localConnection();
}

bool NetworkIdentity::hasAuthority() const {
    return netId_ != 0 && owner_ != kNoConnection && owner_ == Network::localConnection();
}

bool NetworkIdentity::observedBy(ConnectionId connection) const {
    return std::find(hiddenFrom_.begin(), hiddenFrom_.end(), connection) == hiddenFrom_.end();
}

// The early return keeps each connection in the list at most once, and keeps a repeated request
// from sending a second spawn.
void NetworkIdentity::setObserver(ConnectionId connection, bool observing) {
    if (observedBy(connection) == observing) return;
    if (!observing)
        hiddenFrom_.push_back(connection);
    else
        std::erase(hiddenFrom_, connection);
    // The list has already changed by now, so a choice made before spawning or joining still
    // counts: join asks observedBy for each object.
    if (!isServer() || connection == kHostConnection) return;
    auto& s = net::state();
    auto peer = s.peers.find(connection);
    if (peer == s.peers.end() || !peer->second.joined) return;
    if (observing) {
        net::flushChanges(); // the newcomer's first state must not be followed by changes it already holds
        net::sendTo(connection, net::spawnMessage(*this, connection));
    } else {
        net::sendTo(connection, net::despawnMessage(netId_, false));
    }
}

std::vector<NetworkBehaviour*> NetworkIdentity::networkBehaviours() const {
    return object().getAll<NetworkBehaviour>();
}

NetworkBehaviour* NetworkIdentity::networkBehaviour(int index) const {
    auto all = networkBehaviours();
    // Indexes arrive from the wire unsigned and are cast to int, so 0xFFFFFFFF comes in as -1 and
    // yields null.
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return nullptr;
    return all[static_cast<std::size_t>(index)];
}

void NetworkIdentity::onDestroy() {
    // Destroying a spawned object withdraws it everywhere (and stops it here).
    if (!isSpawned()) return;
    if (isServer())
        net::withdraw(*this, true);
    else
        net::stopObject(*this);
}

REGISTER_BEHAVIOUR(NetworkIdentity)

} // namespace fm
