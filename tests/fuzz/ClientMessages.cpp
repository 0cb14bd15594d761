// A guest's side of every message the host can send. A child process hosts a new island and runs
// freely; this process joins it as a guest through the game's own join and waits until it stands
// on the rebuilt island. Each input is then handed to the guest's message handling as if the host
// had sent it: a call of any spawned object (a method id, then the argument bytes), or a whole
// message of one of the kinds that change state in place (synchronised state, a pose, a call of a
// copy named by its ids, a spawn of an id not in use, withdrawn again after its frame). Withdrawals, authority moves, a
// second welcome and a kick are left out: they take away the world the following inputs act on, and their handlers are
// short.
#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "SaveStage.h"
#include "engine/core/Fault.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkState.h"
#include "engine/net/NetworkTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "ui/title/TitleMenu.h"

#include <algorithm>
#include <csignal>
#include <limits>
#include <sys/prctl.h>
#include <unistd.h>

namespace fm::fuzz {
namespace {

[[noreturn]] void runHost(int port) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    test::Game& game = startGame("scenes/boot.json");
    if (!test::startNewIsland(game, "Host", port)) giveUp("the host child could not host");
    growTown(kNoConnection);
    for (;;) {
        frame();
        keepTown(kNoConnection);
        usleep(2000);
    }
}

bool joined() {
    auto* sharer = NetworkMapSharer::Instance;
    return Network::isClientConnected() && sharer && sharer->isSpawned() && sharer->localChar && sharer->levelRebuilt &&
           sharer->joinFinished && Inventory::instance() && Inventory::instance()->localChar;
}

void setUp() {
    const int port = test::freeLoopbackPort();
    const pid_t child = fork();
    if (child < 0) giveUp("cannot start the host");
    if (child == 0) runHost(port);
    setHostChild(child);
    bootMainScene();
    // The host boots on its own clock: try to join until it listens.
    for (int attempt = 0; attempt < 3000 && !Network::isActive(); ++attempt) {
        Network::join("127.0.0.1", static_cast<std::uint16_t>(port));
        stepUntil([] { return Network::isClientConnected() || !Network::isActive(); }, 60);
        if (!Network::isClientConnected()) {
            Network::stop();
            usleep(100000);
        }
    }
    for (int i = 0; i < 20000 && !joined(); ++i) {
        frame();
        usleep(1000);
    }
    if (!joined()) giveUp("the guest did not finish joining");
    // The host grows its town once it hosts, which may be after this guest joined: wait for the last
    // of its things near the dock and far from it, so that the seeds name what the town holds.
    const auto grown = [] {
        int found = 0;
        for (auto& [id, ref] : net::state().spawned)
            if (ref.get() && (ref.get()->object().name == "FallingMeteor" || ref.get()->object().name == "AnimalBox"))
                ++found;
        return found == 2;
    };
    for (int i = 0; i < 20000 && !grown(); ++i) {
        frame();
        usleep(1000);
    }
    if (!grown()) giveUp("the host's town did not grow");
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    for (int i = 0; i < 30; ++i) frame();
}

bool allowedRaw(const std::uint8_t* body, std::size_t size) {
    using net::MessageKind;
    const std::uint8_t* data = body + 1;
    size -= 1;
    switch (static_cast<MessageKind>(body[0])) {
    case MessageKind::State:
    case MessageKind::Transform:
    case MessageKind::Ready: // a kind only clients send, which a client must pass over unharmed
        return true;
    case MessageKind::Spawn: {
        std::size_t left = size;
        const NetId id = takeU32(data, left);
        return id != 0 && !Network::find(id);
    }
    case MessageKind::Call: { // any but a kick, which ends the game the inputs act on
        std::size_t left = size;
        const NetId id = takeU32(data, left);
        const std::uint32_t behaviour = takeU32(data, left), method = takeU32(data, left);
        const auto methods = spawnedMethods(false);
        return std::none_of(methods.begin(), methods.end(), [&](const MethodTarget& m) {
            return m.netId == id && m.behaviour == behaviour && m.method == method &&
                   m.name == "CharMovement.TargetKick";
        });
    }
    case MessageKind::Welcome:
    case MessageKind::Despawn:
    case MessageKind::Authority:
    case MessageKind::Hello:
    case MessageKind::Command:
    case MessageKind::Refuse: // being turned away ends the game the inputs act on, as a kick does
        return false;
    }
    return true; // unknown kinds are refused by the handler
}

/// The calls an input picks from, in the order it picks them.
std::vector<MethodTarget> feedMethods() {
    auto methods = spawnedMethods(false);
    // Being sent away is the host's right, and ends the game the inputs act on.
    std::erase_if(methods, [](const MethodTarget& m) { return m.name == "CharMovement.TargetKick"; });
    // A call named by its id goes to this guest's own objects first: many calls act only on the copy
    // the peer owns (its own player), and would be no test on the host's copies.
    std::stable_partition(methods.begin(), methods.end(), [](const MethodTarget& m) {
        const NetworkIdentity* identity = Network::find(m.netId);
        return identity && identity->hasAuthority();
    });
    return methods;
}

/// A whole call message of `name` on a copy this guest does not own (the host's player, say), with the
/// given argument bytes.
void othersCallSeed(std::vector<Seed>& out, std::string_view name, std::string seedName,
                    std::span<const std::uint8_t> args) {
    for (const MethodTarget& m : spawnedMethods(false)) {
        const NetworkIdentity* identity = Network::find(m.netId);
        if (m.name != name || !identity || identity->hasAuthority()) continue;
        Seed seed{std::move(seedName), {1}};
        const auto body = methodMessage(static_cast<std::uint8_t>(net::MessageKind::Call), m, args);
        seed.bytes.insert(seed.bytes.end(), body.begin(), body.end());
        out.push_back(std::move(seed));
        return;
    }
}

void feed(const std::uint8_t* data, std::size_t size) {
    static std::string last = "set-up";
    if (!Network::isClientConnected()) giveUp("the host went away after " + last);
    const auto methods = feedMethods();
    const auto body =
        inputMessage(data, size, static_cast<std::uint8_t>(net::MessageKind::Call), methods, allowedRaw, last);
    if (body.empty()) return;
    try {
        WireReader r(body);
        net::handleOnClient(r);
    } catch (...) {
        reportCurrentFault("fuzzed message");
    }
    frame();
    checkSpawnedPositions();
    // A spawned newcomer is withdrawn again, as the host would, so the world does not fill up.
    if (body.size() >= 5 && body[0] == static_cast<std::uint8_t>(net::MessageKind::Spawn)) {
        WireWriter despawn;
        despawn.u8(static_cast<std::uint8_t>(net::MessageKind::Despawn));
        despawn.raw(std::span<const std::uint8_t>(body.data() + 1, 4));
        despawn.boolean(true);
        guarded("withdrawing the fuzzed spawn", [&] {
            WireReader r(despawn.bytes());
            net::handleOnClient(r);
        });
        frame();
    }
}

std::vector<Seed> seeds() {
    auto out = methodSeeds(spawnedMethods(false));
    std::erase_if(out, [](const Seed& s) { return s.name == "CharMovement.TargetKick"; });
    for (bool poses : {false, true}) {
        const auto kind = poses ? net::MessageKind::Transform : net::MessageKind::State;
        for (auto& seed : behaviourSeeds(static_cast<std::uint8_t>(kind), kNoConnection, poses))
            out.push_back(std::move(seed));
    }
    // Kicks of the ball at the edges of what the host's check lets through, and past them.
    const auto calls = spawnedMethods(false);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    argSeed(out, calls, "NetworkBall.RpcKickInDirection", "ball-kick", floatArgs({1, 0, 0, 8}));
    argSeed(out, calls, "NetworkBall.RpcKickInDirection", "ball-kick-in-no-direction", floatArgs({nan, 0, inf, 8}));
    argSeed(out, calls, "NetworkBall.RpcKickInDirection", "ball-kick-past-any-strength", floatArgs({0, 1, 0, inf}));
    argSeed(out, calls, "NetworkBall.RpcKickInDirection", "ball-kick-backwards", floatArgs({0, 0, 1, -1e30f}));
    // The host's player let go of a vehicle at no place, and at a place off any island.
    for (const auto& [name, where] : std::initializer_list<std::pair<const char*, vec3>>{
             {"out-of-a-vehicle-at-no-place", vec3(nan, 0, 0)},
             {"out-of-a-vehicle-off-any-island", vec3(1e30f, 0, 1e30f)}}) {
        std::vector<std::uint8_t> args{1};
        const auto place = floatArgs({where.x, where.y, where.z});
        args.insert(args.end(), place.begin(), place.end());
        othersCallSeed(out, "CharPickUp.RpcNetworkTransformOnForVehicle", name, args);
    }
    // A host's object with a particle effect playing, sent off any island (so far that the distance of
    // the jump could not be measured): refused before its effects travel.
    bool moved = false;
    for (auto& [id, ref] : net::state().spawned) {
        const NetworkIdentity* identity = ref.get();
        if (moved || !identity || identity->hasAuthority()) continue;
        std::vector<ParticleSystem*> effects;
        identity->object().getAllInChildren(effects);
        if (std::none_of(effects.begin(), effects.end(), [](const ParticleSystem* e) { return e->emitting(); }))
            continue;
        const auto behaviours = identity->networkBehaviours();
        for (std::size_t b = 0; b < behaviours.size(); ++b) {
            if (!dynamic_cast<NetworkTransform*>(behaviours[b])) continue;
            WireWriter pose;
            pose.u8(5); // a position only, placed at once
            for (float v : {1e30f, 200.0f, 1e30f}) pose.f32(v);
            WireWriter w;
            w.u8(1);
            w.u8(static_cast<std::uint8_t>(net::MessageKind::Transform));
            w.u32(id);
            w.u32(static_cast<std::uint32_t>(b));
            w.block(pose.bytes());
            out.push_back({"pose-of-an-effect-off-any-island", w.take()});
            moved = true;
            break;
        }
    }
    // A spawn of a new id: the player template at the origin, with no states.
    WireWriter spawn;
    spawn.u8(1);
    spawn.u8(static_cast<std::uint8_t>(net::MessageKind::Spawn));
    spawn.u32(900000);
    spawn.text("Player");
    spawn.i32(kNoConnection);
    spawn.i32(kNoConnection);
    for (int i = 0; i < 6; ++i) spawn.f32(0);
    spawn.f32(1);
    spawn.u32(0);
    out.push_back({"spawn-Player", spawn.take()});
    return out;
}

} // namespace

Target clientMessagesTarget() { return {"client_messages", setUp, feed, seeds}; }

} // namespace fm::fuzz
