#pragma once
// Network: this peer's place in a networked game. A peer is idle, the host (a server plus its own
// local client, connection 0), or a client of one host. The host spawns networked objects from
// registered templates, decides who owns them and who sees them, and sends their state; clients
// mirror them. Messages are handled on the main thread at the start of each frame and sends leave at
// its end. "Is host" and "is active" answer false before any game is hosted.
#include "engine/core/Event.h"
#include "engine/net/NetTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class NetworkIdentity;
class NetworkBehaviour;
class Object;

class Network {
public:
    // --- Running a game
    /// Starts the server and the host's own client on `port` (0: a free one). False when it cannot listen.
    static bool host(std::uint16_t port = net::kDefaultGamePort);
    /// Starts connecting to a host. Progress arrives through connectedToHost / disconnectedFromHost.
    static void join(const std::string& address, std::uint16_t port = net::kDefaultGamePort);
    /// Leaves the game: the host closes every connection, a client its own. Objects get their stop callback.
    static void stop();
    static bool isHost();
    /// Hosting, or a client connecting or connected.
    static bool isActive();
    /// A client whose connection the host has welcomed.
    static bool isClientConnected();
    /// The port the host listens on.
    static std::uint16_t port();
    /// This peer's own connection: 0 on the host, the host's number for us on a client, else kNoConnection.
    static ConnectionId localConnection();
    /// On the host: every connection that has joined, its own first.
    static std::vector<ConnectionId> connections();
    /// How many messages one connection may send per frame before the host drops it as flooding.
    static void setMessageLimit(std::size_t perFrame);
    /// How many players, the host's own included, may be in the game at once; a connection saying
    /// hello beyond that is told `fullReason` and closed. Players already in stay when it is lowered.
    static void setMaxPlayers(int players, std::string fullReason = "The game is full");
    static int maxPlayers();
    /// Client: what the host said when it turned this peer away; empty when it did not.
    static const std::string& refusal();
    /// Ends one client's connection (host only), as if it had left.
    static void disconnect(ConnectionId connection);

    // --- Spawning (host only)
    /// Makes a scene template spawnable by its name on every peer. It needs a NetworkIdentity. A
    /// template from data whose identity's spawnTemplate holds its own name is registered already.
    static void registerTemplate(std::string_view templateName);
    static bool isRegisteredTemplate(std::string_view templateName);
    /// The template the host spawns as each joining connection's player (its own included); empty: none.
    static void setPlayerTemplate(std::string templateName);
    /// Instantiates a registered template and spawns it.
    static Object* spawnNew(std::string_view templateName, glm::vec3 position = {}, glm::quat rotation = {1, 0, 0, 0},
                            ConnectionId owner = kNoConnection);
    /// Spawns an existing object (made from a registered template), owned by `owner` or by nobody.
    /// Values set before this travel in its first state. Spawning a withdrawn object respawns it.
    static void spawn(Object& object, ConnectionId owner = kNoConnection);
    /// Spawns the object as a connection's player: owned by it, and its local player there.
    static void spawnPlayer(Object& object, ConnectionId connection);
    /// Withdraws the object from the network without destroying it; the clients' copies go.
    static void unspawn(Object& object);
    /// Withdraws and destroys at the end of the frame.
    static void destroy(Object& object);
    /// Hands authority to a connection (kNoConnection: the host keeps the object, unowned).
    static void setOwner(Object& object, ConnectionId owner);
    /// The spawned object with this id on this peer, or null.
    static NetworkIdentity* find(NetId id);
    static Object* playerObject(ConnectionId connection);
    /// Every spawned object whose authority the connection holds (its player included), by net id.
    static std::vector<NetworkIdentity*> ownedBy(ConnectionId connection);

    // --- Events
    /// Host: a connection has joined (after its player, if any, was spawned).
    static Event<ConnectionId>& clientJoined();
    /// Host: a connection is leaving; its objects are still in place, its player still spawned.
    static Event<ConnectionId>& clientLeaving();
    /// Client: the host has welcomed us.
    static Event<>& connectedToHost();
    /// Client: the connection ended (or never opened); the reason is given.
    static Event<const std::string&>& disconnectedFromHost();

    // --- Used by networked behaviours and the engine module
    static void sendCommand(NetworkBehaviour& from, std::uint32_t method, std::vector<std::uint8_t> args);
    /// A call to every observer; the host's own copy is queued, never run inside the sender.
    static void sendCallToAll(NetworkBehaviour& from, std::uint32_t method, std::vector<std::uint8_t> args);
    static void sendCallTo(ConnectionId to, NetworkBehaviour& from, std::uint32_t method,
                           std::vector<std::uint8_t> args);
    static void sendTransform(NetworkBehaviour& from, std::span<const std::uint8_t> state, ConnectionId except);
    /// Receives and handles messages, and runs calls queued for the host's own copies.
    static void poll();
    /// Host: runs now the calls queued for the host's own copies (and those they queue in turn), so
    /// that its state holds every call already sent. For answers that send that state to a peer which
    /// has those calls on the way.
    static void runQueuedCalls();
    /// Sends changed state and everything queued.
    static void flush();
    /// The scene is being replaced: networked objects are gone.
    static void sceneCleared();
    /// Queues a prepared message body as it is, to a connection (host) or to the host (client): for
    /// tools that probe how peers take malformed input.
    static void sendRaw(ConnectionId to, std::span<const std::uint8_t> body);
};

} // namespace fm
