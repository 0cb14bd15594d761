#pragma once
// NetworkIdentity: marks an object as shared between peers. It carries the object's net id (0 until
// spawned), the connection that owns it (and so holds authority over it), whether it is some
// connection's player, and which connections observe it. Every networked behaviour on the object
// reaches the network through it. Add one to a template and register the template with Network.
#include "engine/net/NetTypes.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class NetworkBehaviour;
namespace net {
struct IdentityAccess;
}

class NetworkIdentity : public Behaviour {
public:
    NetworkIdentity() = default;
    /// A copy is a new, unspawned object: only the template name comes along.
    NetworkIdentity(const NetworkIdentity& other) : Behaviour(other), spawnTemplate(other.spawnTemplate) {}

    /// The registered template this object is spawned from on the other peers.
    std::string spawnTemplate;
    FIELDS(spawnTemplate)

    NetId netId() const { return netId_; }
    bool isSpawned() const { return netId_ != 0; }
    /// The connection with authority over the object; kNoConnection when the host keeps it unowned.
    ConnectionId owner() const { return owner_; }
    /// Spawned, and this peer is the host.
    bool isServer() const;
    /// Spawned, and this peer has a client (the host's own client included).
    bool isClient() const { return netId_ != 0; }
    /// This object is the player of this peer's own connection.
    bool isLocalPlayer() const;
    /// This peer's connection owns the object.
    bool hasAuthority() const;
    /// The connection whose player this is, or kNoConnection.
    ConnectionId playerOf() const { return playerOf_; }

    /// Whether the connection sees the object: spawned on it, told its changes and calls.
    bool observedBy(ConnectionId connection) const;
    /// Shows or hides the object for one connection (host only). Hiding the host's own connection
    /// keeps the object but stops the host's copy receiving calls to all.
    void setObserver(ConnectionId connection, bool observing);

    /// The networked behaviours of this object, in the order they were added; their index is their
    /// address on the wire.
    std::vector<NetworkBehaviour*> networkBehaviours() const;
    NetworkBehaviour* networkBehaviour(int index) const;

    void onDestroy() override;

private:
    friend struct net::IdentityAccess;
    NetId netId_ = 0;
    ConnectionId owner_ = kNoConnection;
    ConnectionId playerOf_ = kNoConnection;
    bool serverCopy_ = false;
    std::vector<ConnectionId> hiddenFrom_;
};

} // namespace fm
