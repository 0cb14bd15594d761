// The host's side of every message a guest can send. The host runs the shipped game on a new
// island; a raw loopback peer joins it as a guest (its player is spawned as for any guest) and then
// stays silent, while each input is handed to the host's message handling as if that guest had sent
// it. An input is either a command of an object the guest owns (a method id, then the argument
// bytes) or a whole message body of any other kind.
#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "SaveStage.h"
#include "engine/core/Fault.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkState.h"
#include "engine/scene/Object.h"

#include <array>
#include <limits>
#include <tuple>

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
    // The guest stands beside its pickup (it sends no pose of its own), so that what a player may do
    // only within reach of a vehicle, such as taking its second seat, is reached too.
    for (auto& [id, ref] : net::state().spawned)
        if (const NetworkIdentity* found = ref.get();
            found && found->object().name == "TidewaterPickup" && Network::playerObject(guest))
            Network::playerObject(guest)->setPosition(found->object().position() + vec3(3, 0, 0));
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
    keepTown(guest);
}

/// The guest's things at the edges of what their commands take: a valid use first, then numbers past
/// their range, places that are not numbers, ids of nothing or of the wrong kind of thing, and a command
/// of an object the guest does not own.
std::vector<Seed> edgeSeeds() {
    const auto methods = spawnedMethods(true, guest);
    const auto idOf = [&](std::string_view behaviour) -> std::uint32_t {
        for (const MethodTarget& m : methods)
            if (m.name.starts_with(behaviour)) return m.netId;
        return 0;
    };
    const auto placeOf = [](std::uint32_t id) {
        const NetworkIdentity* found = Network::find(id);
        return found ? found->object().position() : vec3(0);
    };
    std::vector<Seed> out;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    for (const auto& [name, amount] : std::initializer_list<std::pair<const char*, std::int32_t>>{
             {"carry-damage-one", 1}, {"carry-damage-negative", -5}, {"carry-damage-past-any-health", INT32_MAX}}) {
        WireWriter w;
        w.i32(amount);
        argSeed(out, methods, "PickUpAndCarry.CmdDoDamage", name, w.bytes());
    }
    const vec3 crate = placeOf(idOf("PickUpAndCarry."));
    const std::uint32_t tractor = idOf("Tractor."), ball = idOf("NetworkBall.");
    struct Stick {
        const char* name;
        vec3 at, local;
        std::uint32_t vehicle;
    };
    for (const Stick& stick : {Stick{"carry-onto-the-tractor", crate, vec3(0, 1, 0), tractor},
                               Stick{"carry-onto-a-vehicle-at-no-place", vec3(nan, 0, 0), vec3(0, 1, 0), tractor},
                               Stick{"carry-onto-a-vehicle-at-no-spot", crate, vec3(0, inf, 0), tractor},
                               Stick{"carry-onto-a-vehicle-past-the-table", crate, vec3(0, 1, 0), 0xfffffff0u},
                               Stick{"carry-onto-a-ball", crate, vec3(0, 1, 0), ball}}) {
        auto args = floatArgs({stick.at.x, stick.at.y, stick.at.z, stick.local.x, stick.local.y, stick.local.z});
        WireWriter id;
        id.u32(stick.vehicle);
        args.insert(args.end(), id.bytes().begin(), id.bytes().end());
        argSeed(out, methods, "PickUpAndCarry.CmdStickToVehicle", stick.name, args);
    }

    const vec3 self = Network::playerObject(guest) ? Network::playerObject(guest)->position() : vec3(0);
    struct Launch {
        const char* name;
        vec3 at;
        std::array<float, 4> turn; // as the wire writes a rotation
    };
    std::vector<std::uint8_t> launchArgs;
    for (const Launch& launch : {Launch{"drone-launch", self + vec3(0, 2, 0), {1, 0, 0, 0}},
                                 Launch{"drone-launch-at-no-place", vec3(nan, inf, 0), {1, 0, 0, 0}},
                                 Launch{"drone-launch-far-off", self + vec3(500, 0, 0), {1, 0, 0, 0}},
                                 Launch{"drone-launch-turned-by-nothing", self, {0, 0, 0, 0}},
                                 Launch{"drone-launch-turned-by-no-number", self, {nan, 0, 0, 0}}}) {
        auto args = floatArgs(
            {launch.at.x, launch.at.y, launch.at.z, launch.turn[0], launch.turn[1], launch.turn[2], launch.turn[3]});
        if (launchArgs.empty()) launchArgs = args;
        argSeed(out, methods, "DronePilot.CmdLaunchDrone", launch.name, args);
    }
    argSeed(out, methods, "VehicleHorn.CmdSetHornOn", "horn-neither-on-nor-off", std::vector<std::uint8_t>{7});

    // The pickup's second seat: taken, left, and asked of what has none or of nothing at all.
    const std::uint32_t pickup = [&]() -> std::uint32_t {
        for (const MethodTarget& m : methods)
            if (const NetworkIdentity* found = Network::find(m.netId);
                found && found->object().name == "TidewaterPickup")
                return m.netId;
        return 0;
    }();
    for (const auto& [name, method, vehicle] :
         std::initializer_list<std::tuple<const char*, const char*, std::uint32_t>>{
             {"second-seat-of-the-pickup", "CharPickUp.CmdStartPassenger", pickup},
             {"second-seat-left", "CharPickUp.CmdStopPassenger", pickup},
             {"second-seat-left-never-taken", "CharPickUp.CmdStopPassenger", pickup},
             {"second-seat-of-the-tractor", "CharPickUp.CmdStartPassenger", tractor},
             {"second-seat-of-a-ball", "CharPickUp.CmdStartPassenger", ball},
             {"second-seat-past-the-table", "CharPickUp.CmdStartPassenger", 0xfffffff0u}}) {
        WireWriter w;
        w.u32(vehicle);
        argSeed(out, methods, method, name, w.bytes());
    }

    // The host's own player's drone launch, sent by the guest: not its object, so nothing flies.
    if (Object* host = Network::playerObject(kHostConnection))
        for (const MethodTarget& m : spawnedMethods(true, kHostConnection))
            if (m.netId == host->get<NetworkIdentity>()->netId() && m.name == "DronePilot.CmdLaunchDrone") {
                Seed seed{"drone-launch-of-the-hosts-player", {1}};
                const auto body = methodMessage(static_cast<std::uint8_t>(net::MessageKind::Command), m, launchArgs);
                seed.bytes.insert(seed.bytes.end(), body.begin(), body.end());
                out.push_back(std::move(seed));
            }
    return out;
}

std::vector<Seed> seeds() {
    auto out = methodSeeds(spawnedMethods(true, guest));
    for (auto& seed : behaviourSeeds(static_cast<std::uint8_t>(net::MessageKind::Transform), guest, true))
        out.push_back(std::move(seed));
    out.push_back({"unknown-kind", {1, 200, 0, 0, 0, 0}});
    for (auto& seed : edgeSeeds()) out.push_back(std::move(seed));
    return out;
}

} // namespace

Target hostMessagesTarget() { return {"host_messages", setUp, feed, seeds}; }

} // namespace fm::fuzz
