#pragma once
// What the fuzz targets share: the shipped main scene booted headless, a raw loopback peer that
// speaks the game's framing, and the message bodies the network layer reads.
#include "FuzzTargets.h"
#include "engine/net/NetTypes.h"
#include "support/Game.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace fm {
class NetworkBehaviour;
class RemoteMethod;
} // namespace fm

namespace fm::fuzz {

/// One frame of the game at 60 frames a second.
void frame();
/// The test harness's game (a temporary home folder, a stepped clock) on `scene`, created once, logs quiet.
test::Game& startGame(const std::string& scene);
/// Faults caught by the engine's net rather than refused by a check: a bad grid or list index, an
/// empty or dead reference, a standard library range error. A handler that lets outside input reach
/// one of these did not check it first. Reported since set-up, oldest first.
const std::vector<std::string>& netFaults();
/// Counts a spawned object standing at a position that is not a number or infinite as such a fault:
/// outside input that put it there was never checked.
void checkSpawnedPositions();

/// Ends the game startGame made (and a host child process, if one was started), so another can start.
void endGame();
/// A child process that hosts for this one; ended with the game.
void setHostChild(int pid);
/// Quiet logs, the main scene, and the island generated; aborts the process when it cannot boot.
void bootMainScene();
/// Gives the host's new island a little of a grown town, so that inputs reach what a new one lacks:
/// residents moved in and alive near the dock, wild creatures of a few kinds and a farm animal there,
/// and the vehicles whose seats and tools have commands of their own, owned by `driver` (a command
/// counts only from its object's owner).
/// Also a pet, a shark off the dock, a ball, a drone, a thrown pebble, a trap crate, an animal box and a
/// falling meteor, the player's things among them owned by `driver` too.
void growTown(ConnectionId driver);
/// Spawns again whichever of growTown's ball, drone, pebble, crates and meteor an input has destroyed,
/// so that later inputs still reach them; the player's things go (back) to `player`.
void keepTown(ConnectionId player);
/// Steps frames until `done` holds; false after `maxFrames`.
template <class F> bool stepUntil(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}
/// Stops the process at once with a message: a world the inputs need could not be built.
[[noreturn]] void giveUp(const std::string& why);

/// A command or call found on a spawned object, named the way a message names it.
struct MethodTarget {
    NetId netId;
    std::uint32_t behaviour;
    std::uint32_t method;
    std::string name; ///< "Behaviour.method"
};
/// Every remote method of the spawned objects on this peer, commands or calls, in a stable order;
/// with `owner` set, only those of objects that connection owns.
std::vector<MethodTarget> spawnedMethods(bool commands, ConnectionId owner = kNoConnection);
/// The method whose id is `id`, else the one at `id` modulo the count, so that kept inputs keep naming
/// the same method while new ones are added.
const MethodTarget* pickMethod(const std::vector<MethodTarget>& methods, std::uint32_t id);
/// A command (host) or call (client) message for the method with the given argument bytes.
std::vector<std::uint8_t> methodMessage(std::uint8_t kind, const MethodTarget& target,
                                        std::span<const std::uint8_t> args);

/// The message an input stands for. With an even first byte, a message of `methodKind` for the method
/// the next four bytes pick from `methods`, the rest being its argument bytes; with an odd one, the rest
/// as a whole message body, if `rawAllowed` takes it. Empty when the input stands for nothing; `what`
/// then keeps its value, else names the method or the message kind.
std::vector<std::uint8_t> inputMessage(const std::uint8_t* data, std::size_t size, std::uint8_t methodKind,
                                       const std::vector<MethodTarget>& methods,
                                       bool (*rawAllowed)(const std::uint8_t* body, std::size_t size),
                                       std::string& what);

/// A seed for each method: the form byte, the method id, then `argBytes` zero bytes (zeros, empty texts
/// and lists), one per method name.
std::vector<Seed> methodSeeds(const std::vector<MethodTarget>& methods, std::size_t argBytes = 48);

/// A seed for the method `name` ("Behaviour.method") of `methods` with the given argument bytes, named
/// `seedName`; added to `out` only when a spawned object has that method.
void argSeed(std::vector<Seed>& out, const std::vector<MethodTarget>& methods, std::string_view name,
             std::string seedName, std::span<const std::uint8_t> args);
/// Argument bytes of numbers, as the wire writes them.
std::vector<std::uint8_t> floatArgs(std::initializer_list<float> values);

/// A seed for each kind of networked behaviour with synchronised members, of the given owner (any with
/// kNoConnection): a whole message (form byte 1) of the given kind, net id, behaviour index, and a block
/// holding `inner` (for a state: an empty change mask; for a pose: no position or rotation).
std::vector<Seed> behaviourSeeds(std::uint8_t kind, ConnectionId owner, bool poses);

/// A plain TCP peer on loopback that sends frames and throws away whatever arrives.
class RawPeer {
public:
    RawPeer() = default;
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    /// Connects to the host on loopback, from the given loopback address when one is named.
    bool connect(std::uint16_t port, const std::string& from = {});
    bool sendFrame(std::span<const std::uint8_t> body);
    /// Reads what has come of the host's first message and, once it is a whole welcome, answers it
    /// with its token as a real client does; true from then on.
    bool answerWelcome();
    /// Connects, says hello and answers the welcome, stepping the game meanwhile; false when it was
    /// not welcomed within a few seconds of frames.
    bool join(std::uint16_t port, const std::string& from = {});
    /// Sends bytes as they are (framing included), as much as the socket takes now; what it took.
    std::size_t sendBytes(std::span<const std::uint8_t> bytes);
    /// Reads and discards what has arrived; false once the other side closed.
    bool drain();
    void close();
    bool open() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::vector<std::uint8_t> first_; // the host's first message, as it arrives
    bool answered_ = false;
};

/// The hello a client opens with.
std::vector<std::uint8_t> helloMessage();

} // namespace fm::fuzz
