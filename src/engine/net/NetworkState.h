#pragma once
// The network layer's private state and the helpers its files share. Not for use outside net/.
#include "engine/core/Ref.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/Transport.h"
#include "engine/net/Wire.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fm::net {

/// What a message is; the first byte of every body.
enum class MessageKind : std::uint8_t {
    Hello = 1,     // client -> host: protocol version
    Welcome = 2,   // host -> client: the client's connection number and a token to answer with
    Spawn = 3,     // host -> client: net id, template, owner, player, pose, each behaviour's full state
    Despawn = 4,   // host -> client: net id
    State = 5,     // host -> client: net id, behaviour index, dirty mask and changed fields
    Command = 6,   // client -> host: net id, behaviour index, method, arguments
    Call = 7,      // host -> client: net id, behaviour index, method, arguments
    Authority = 8, // host -> client: net id, new owner
    Transform = 9, // either way: net id, behaviour index, transform state
    Refuse = 10,   // host -> client, instead of a welcome: why the client may not join
    Ready = 11,    // client -> host, once it has read the welcome: the welcome's token
};

constexpr std::uint32_t kProtocolVersion = 2;

enum class Role { Idle, Host, Client };

/// One joined (or joining) client, as the host sees it. A connection that said hello is welcomed
/// with a token, and joins (gets its player, counts as a player, is sent the game) only once it
/// answers with that token: so it has shown it reads what the host sends. Until then it stays a
/// stranger to the transport, held to the same few places, small buffers and deadline.
struct RemotePeer {
    LinkId link = 0;
    /// Said hello and was welcomed; waiting for its answer.
    bool greeted = false;
    std::uint64_t token = 0;
    /// Answered the welcome: in the game.
    bool joined = false;
};

/// A call to the host's own copy, waiting for the next poll.
struct QueuedCall {
    Ref<NetworkBehaviour> target;
    std::uint32_t method = 0;
    std::vector<std::uint8_t> args;
    ConnectionId connection = kHostConnection;
};

struct State {
    Role role = Role::Idle;
    std::unique_ptr<Transport> transport;
    // Host side
    std::map<ConnectionId, RemotePeer> peers;
    ConnectionId nextConnection = 1;
    NetId nextNetId = 1;
    std::string playerTemplate;
    std::vector<QueuedCall> localCalls;
    std::size_t messageLimit = kMaxMessagesPerFrame;
    int maxPlayers = kDefaultMaxPlayers;
    std::string fullReason = "The game is full";
    // Client side
    LinkId hostLink = 0;
    ConnectionId self = kNoConnection;
    /// Why the host turned us away, once it has said so.
    std::string refusal;
    /// Copies the host withdrew, kept inactive by template to come back without being created again.
    std::map<std::string, std::vector<Ref<Object>>, std::less<>> pool;
    // Both
    std::map<NetId, Ref<NetworkIdentity>> spawned;
    /// Spawned objects with a behaviour marked dirty since they were last flushed: the end-of-frame
    /// flush looks at these alone, in id order, rather than at every spawned object.
    std::set<NetId> marked;
    std::set<std::string, std::less<>> templates;
    Event<ConnectionId> joined, leaving;
    Event<> connected;
    Event<const std::string&> disconnected;
};

State& state();

/// The network layer's own view of an identity's private fields.
struct IdentityAccess {
    static NetId& netId(NetworkIdentity& i) { return i.netId_; }
    static ConnectionId& owner(NetworkIdentity& i) { return i.owner_; }
    static ConnectionId& playerOf(NetworkIdentity& i) { return i.playerOf_; }
    static bool& serverCopy(NetworkIdentity& i) { return i.serverCopy_; }
    static std::vector<ConnectionId>& hiddenFrom(NetworkIdentity& i) { return i.hiddenFrom_; }
};

/// Starts a message body of the given kind.
WireWriter message(MessageKind kind);
/// Sends a body to one joined client.
void sendTo(ConnectionId connection, const std::vector<std::uint8_t>& body);
/// Sends to every joined client that observes the object, except one.
void sendToObservers(const NetworkIdentity& identity, const std::vector<std::uint8_t>& body,
                     ConnectionId except = kNoConnection);
/// Writes the spawn message for one object as seen by one connection.
std::vector<std::uint8_t> spawnMessage(const NetworkIdentity& identity, ConnectionId to);
/// Sends every pending change of spawned objects and clears the dirty marks.
void flushChanges();
/// Runs a network callback on each networked behaviour of the object, each guarded.
void eachNetworkBehaviour(NetworkIdentity& identity, const char* what, void (NetworkBehaviour::*callback)());
/// Runs the start callbacks a peer owes a freshly shown object.
void runClientStarts(NetworkIdentity& identity);
/// Forgets the object's id, owner and player on this peer.
void forgetObject(NetworkIdentity& identity);
/// Stop callbacks, then forgets the id on this peer.
void stopObject(NetworkIdentity& identity);
/// The message that takes an object away from a client: pooled there when only withdrawn.
std::vector<std::uint8_t> despawnMessage(NetId id, bool destroyed);
/// Host: stop callbacks, then the object leaves every client and the id is forgotten.
void withdraw(NetworkIdentity& identity, bool destroyed);
/// A copy of a registered template, not yet spawned.
Object* instantiateTemplate(std::string_view templateName, glm::vec3 position, glm::quat rotation);
/// Spawns the player template, if one is set, as the connection's player.
void spawnPlayerFor(ConnectionId connection);
/// Checks a pose that came from another peer before anything stands there: a position or rotation
/// that is not finite, a position far beyond any island, or a rotation that is no rotation (far from
/// unit length, which turns into infinities once applied) throws a Fault naming `what`. A rotation a
/// little off unit length is made unit.
void checkReceivedPose(std::string_view what, const glm::vec3& position, glm::quat& rotation);
/// Ends hosting or joining; true when this peer was a client.
bool shutDown();
/// A connection has gone: hand over its objects, remove its player.
void dropConnection(ConnectionId connection, const std::string& reason);

/// Reads a net id and behaviour index and finds them; throws when either is missing.
NetworkBehaviour& behaviourOf(WireReader& r, NetworkIdentity*& identity);
/// Decodes the argument block and runs the method's body; the whole block is read before it starts.
void invokeMethod(NetworkBehaviour& b, std::uint32_t method, std::span<const std::uint8_t> args, ConnectionId who);
/// The same for a method that arrived from another peer: refused unless it is of the kind the message says.
void invokeMethod(NetworkBehaviour& b, std::uint32_t method, std::span<const std::uint8_t> args, ConnectionId who,
                  bool asCommand);

// Message handlers, each run guarded so that a bad message aborts only itself.
void handleOnHost(ConnectionId from, WireReader& r);
void handleOnClient(WireReader& r);

} // namespace fm::net
