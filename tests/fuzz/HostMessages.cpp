// The host's side of every message a guest can send. The host runs the shipped game on a new
// island; a raw loopback peer joins it as a guest (its player is spawned as for any guest) and then
// stays silent, while each input is handed to the host's message handling as if that guest had sent
// it. An input is either a command of an object the guest owns (a method id, then the argument
// bytes) or a whole message body of any other kind.
#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "SaveStage.h"
#include "engine/core/Fault.h"
#include "engine/net/NetworkState.h"

namespace fm::fuzz {
namespace {

RawPeer guestPeer;
ConnectionId guest = kNoConnection;

/// (Re)joins the raw guest when it has no connection, waiting until its player is spawned.
void ensureGuest() {
    auto connections = Network::connections();
    if (guest != kNoConnection && std::find(connections.begin(), connections.end(), guest) != connections.end() &&
        Network::playerObject(guest))
        return;
    const std::size_t before = connections.size();
    if (!guestPeer.join(Network::port())) giveUp("the guest cannot connect");
    if (!stepUntil([&] { return Network::connections().size() > before; }, 600)) giveUp("the guest was not welcomed");
    guest = Network::connections().back();
    if (!stepUntil([] { return Network::playerObject(guest) != nullptr; }, 600)) giveUp("no player for the guest");
}

void setUp() {
    guest = kNoConnection;
    test::Game& game = startGame("scenes/boot.json");
    if (!test::startNewIsland(game, "Fuzz")) giveUp("no island was hosted");
    frame();
    ensureGuest();
    growTown(guest);
    for (int i = 0; i < 60; ++i) {
        frame();
        guestPeer.drain();
    }
}

/// Any message but a hello, since a second one only ends the connection the rest of the run needs.
bool allowedRaw(const std::uint8_t* body, std::size_t) {
    return body[0] != static_cast<std::uint8_t>(net::MessageKind::Hello);
}

void feed(const std::uint8_t* data, std::size_t size) {
    ensureGuest();
    std::string what;
    const auto body = inputMessage(data, size, static_cast<std::uint8_t>(net::MessageKind::Command),
                                   spawnedMethods(true, guest), allowedRaw, what);
    if (body.empty()) return;
    try {
        WireReader r(body);
        net::handleOnHost(guest, r);
    } catch (...) {
        reportCurrentFault("fuzzed message");
    }
    frame();
    guestPeer.drain();
    checkSpawnedPositions();
}

std::vector<Seed> seeds() {
    auto out = methodSeeds(spawnedMethods(true, guest));
    for (auto& seed : behaviourSeeds(static_cast<std::uint8_t>(net::MessageKind::Transform), guest, true))
        out.push_back(std::move(seed));
    out.push_back({"unknown-kind", {1, 200, 0, 0, 0, 0}});
    return out;
}

} // namespace

Target hostMessagesTarget() { return {"host_messages", setUp, feed, seeds}; }

} // namespace fm::fuzz
