/*
 * Builds the running game that fuzz inputs act on, turns input bytes into network messages, and
 * gathers the faults they cause. A game is started first, then growTown fills a generated island,
 * then keepTown runs between inputs to replace what they used up; the game, the toys and the fault
 * list are shared by these functions. inputMessage decodes an input against a spawnedMethods list,
 * and the seed builders write that same byte layout. RawPeer joins by hello, welcome and ready,
 * while frames keep stepping.
 */
#include "FuzzWorld.h"

#include "FuzzTargets.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkState.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/SceneAddresses.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <set>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fm::fuzz {

void frame() { Engine::frame(1.0f / 60); }

void giveUp(const std::string& why) {
    // _Exit runs no destructors or exit handlers, so a half-built game is not torn down on the way
    // out.
    std::fprintf(stderr, "fuzz set-up failed: %s\n", why.c_str());
    std::_Exit(2);
}

namespace {
test::Game* game = nullptr;
// -1 means no child. endGame signals only a pid above zero, because kill treats zero and negative
// numbers as process groups.
int hostChild = -1;
std::vector<std::string> caughtByTheNet;

/// An object growTown placed that an input may destroy (landing the drone, dropping the pebble,
/// bursting the ball, breaking a crate), spawned again where it first stood.
struct Toy {
    const char* name;
    vec3 at;
    bool players; ///< a player's thing, owned by the player keepTown is given; else the host's
    // 0 until keepTown first spawns the toy, then the id of the latest one, since each respawn
    // gets a new object.
    NetId netId;
};
std::vector<Toy> toys;

/// What the bounds checks, references and the standard library say when the net catches them.
bool fromTheNet(std::string_view what) {
    // Matched as plain, case-sensitive substrings of the logged text. A fault with none of these
    // signs counts as an ordinary refusal and is not gathered, so rewording one of the engine's
    // own messages means changing it here too.
    for (std::string_view sign : {"grid index", "list index", "empty reference", "reference to a destroyed object",
                                  "_M_range_check", "map::at", "basic_string", "stoi", "stol", "unknown exception",
                                  "bad_alloc", "bad_optional", "bad_variant", "bad_function", "length_error"})
        if (what.find(sign) != std::string_view::npos) return true;
    return false;
}

void watchFaults() {
    log::setListener([](log::Level level, std::string_view text) {
        // The prefix is nine characters long, trailing space included, which is why substr takes
        // 9. The text is a view, so it is copied into a string that outlives the callback.
        if (level == log::Level::Error && text.substr(0, 9) == "fault in " && fromTheNet(text))
            caughtByTheNet.emplace_back(text);
    });
}
} // namespace

void setHostChild(int pid) { hostChild = pid; }

void endGame() {
    // The network stops while the game still exists, and the child is reaped with waitpid after
    // the kill so that no zombie stays behind. The gathered faults are kept across games.
    Network::stop();
    delete game;
    game = nullptr;
    if (hostChild > 0) {
        ::kill(hostChild, SIGKILL);
        ::waitpid(hostChild, nullptr, 0);
    }
    hostChild = -1;
}

const std::vector<std::string>& netFaults() { return caughtByTheNet; }

void checkSpawnedPositions() {
    for (auto& [id, ref] : net::state().spawned) {
        NetworkIdentity* identity = ref.get();
        // A reference may be empty here, so it is skipped. An object that stays at such a position
        // is added again on every call.
        if (!identity) continue;
        const glm::vec3 p = identity->object().position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            caughtByTheNet.push_back(
                fmt::format("{} (net id {}) stands at a position that is not finite", identity->object().name, id));
    }
}

test::Game& startGame(const std::string& scene) {
    // While a game exists the scene argument is ignored: asking for a second scene returns the
    // first game until endGame has run.
    if (game) return *game;
    test::GameOptions options;
    options.scene = scene;
    try {
        game = new test::Game(options); // lives as long as the process: the fuzzer never returns
    } catch (const std::exception& e) {
        giveUp(e.what());
    }
    watchFaults();
    log::setEnabled(false);
    return *game;
}

void bootMainScene() {
    startGame(scenes::main);
    // The generator may not exist in the first frames, hence the null test before its fields are
    // read. A dock still at (-1, -1) counts as not placed yet. 3000 frames are 50 seconds of game
    // time.
    const bool built = stepUntil(
        [] {
            auto* generator = GenerateMap::instance();
            return generator && !generator->generating && generator->landmarks.startingDockPosition != ivec2(-1, -1);
        },
        3000);
    if (!built) giveUp("the island was not generated");
}

void growTown(ConnectionId driver) {
    // The managers used below are dereferenced untested, so the island must be generated and its
    // scene running before this is called.
    const WorldManager& world = *WorldManager::instance();
    int spot = 0;
    // Level tiles round the dock, a few apart so that nothing stands on anything else.
    const auto nextSpot = [&] {
        // Successive calls ask for inland tiles 0, 6, 12 and so on. A tile is two world units wide
        // and the height map gives y, so tile (10, 20) at height 3 becomes (20, 3, 40).
        const ivec2 t = test::inlandTile(6 * spot++);
        return vec3(2.0f * t.x, static_cast<float>(world.heightMap(t.x, t.y)), 2.0f * t.y);
    };
    // Dry, empty tiles a few apart round the dock, for what a guest sees only near its player (who
    // arrives there): kept animals and crates.
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    int near = 0;
    const auto nearSpot = [&] {
        // How many suitable tiles to pass over: 0 on the first call, 4 on the second, 8 on the
        // third. With 4, the first four suitable tiles are refused while the count falls to 0, and
        // the fifth is accepted.
        int skip = 4 * near++;
        const ivec2 t = test::nearestWhere(
                            dock, 30,
                            [&](ivec2 t) {
                                // The map bounds come first because the other tests index the
                                // maps. The countdown comes last so that only tiles passing every
                                // other test use it up. If none is left, the dock itself is used.
                                return WorldManager::isPositionOnMap(t.x, t.y) && !world.waterMap(t.x, t.y) &&
                                       world.onTileMap(t.x, t.y) == -1 && world.heightMap(t.x, t.y) >= 1 && skip-- <= 0;
                            },
                            3)
                            .value_or(dock);
        return vec3(2.0f * t.x, static_cast<float>(world.heightMap(t.x, t.y)), 2.0f * t.y);
    };
    NPCManager& roster = *NPCManager::manage;
    for (int npc = 1; npc <= 3 && npc < static_cast<int>(roster.npcStatus.size()); ++npc) {
        roster.moveInNPC(npc);
        if (NPCMapAgent* agent = roster.getMapAgentForNPC(npc)) agent->currentPosition = nextSpot();
    }
    // A forager, a grazer, a den dweller that bites, an alpha and a charger.
    for (const int species : {0, 4, 6, 24, 26}) {
        const vec3 at = nextSpot();
        // The spawn call takes the species times ten, so species 4 is passed as 40, and tile
        // coordinates, so the world position is halved back: x 20 is tile 10.
        if (!NetworkNavMesh::nav->SpawnAnAnimalOnTile(species * 10, static_cast<int>(at.x / 2),
                                                      static_cast<int>(at.z / 2)))
            giveUp(fmt::format("no creature of species {}", species));
    }
    FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(10, -1, "Fuzz", nearSpot());
    for (const char* name : {"FurrowTractor", "CloverMower", "TidewaterPickup"}) {
        const Object* source = Scene::current().findTemplate(name);
        if (!source) giveUp(fmt::format("no vehicle {}", name));
        Network::spawn(*Scene::current().instantiate(*source, nextSpot() + vec3(0, 0.2f, 0), quat(1, 0, 0, 0)), driver);
    }
    // A pet, and a shark in the water off the dock.
    FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(19, -1, "Fuzzpup", nearSpot());
    const auto sea = test::nearestWhere(
        dock, 40, [&](ivec2 t) { return WorldManager::isPositionOnMap(t.x, t.y) && world.waterMap(t.x, t.y); });
    if (!sea || !NetworkNavMesh::nav->SpawnAnAnimalOnTile(50, sea->x, sea->y)) giveUp("no shark off the dock");
    // The things a player puts in the world, which the inputs may use up: kept standing by keepTown.
    toys.clear();
    for (const char* name : {"Ball", "Drone", "ThrownPebble", "FallingMeteor"})
        toys.push_back({name, nextSpot() + vec3(0, 0.5f, 0), std::string_view(name) != "FallingMeteor", 0});
    for (const char* name : {"CarryTrapCrate", "AnimalBox"})
        toys.push_back({name, nearSpot() + vec3(0, 0.5f, 0), true, 0});
    // The toys were listed with net id 0, so this first call spawns them all. The 120 frames after
    // it give the town two seconds to settle before inputs arrive.
    keepTown(driver);
    for (int i = 0; i < 120; ++i) frame();
}

void keepTown(ConnectionId player) {
    for (Toy& toy : toys) {
        const ConnectionId owner = toy.players ? player : kNoConnection;
        // A toy whose id no longer finds an object falls through to the spawn below. One still
        // standing stays wherever the input left it; only its owner is put right.
        if (NetworkIdentity* standing = toy.netId ? Network::find(toy.netId) : nullptr) {
            // An input that handed it to the host (stuck on a vehicle, given to whoever stands near)
            // would leave the guest's later commands of it refused.
            if (toy.players && standing->owner() != owner) Network::setOwner(standing->object(), owner);
            continue;
        }
        Object* made = Network::spawnNew(toy.name, toy.at, quat(1, 0, 0, 0), owner);
        const NetworkIdentity* identity = made ? made->get<NetworkIdentity>() : nullptr;
        if (!identity) giveUp(fmt::format("no {}", toy.name));
        toy.netId = identity->netId();
    }
}

std::uint32_t takeU32(const std::uint8_t*& data, std::size_t& size) {
    if (size < 4) return 0;
    // The lowest byte comes first: 01 02 00 00 reads as 513. A shorter input returned above with
    // nothing consumed, so its bytes are still there for the caller.
    std::uint32_t v = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
                      (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    data += 4;
    size -= 4;
    return v;
}

std::vector<MethodTarget> spawnedMethods(bool commands, ConnectionId owner) {
    std::vector<MethodTarget> out;
    for (auto& [id, ref] : net::state().spawned) {
        NetworkIdentity* identity = ref.get();
        // kNoConnection means no filter here, so objects without an owner cannot be asked for on
        // their own.
        if (!identity || (owner != kNoConnection && identity->owner() != owner)) continue;
        auto behaviours = identity->networkBehaviours();
        for (std::size_t b = 0; b < behaviours.size(); ++b)
            for (RemoteMethod* m : behaviours[b]->remoteMethods())
                if (m->isCommand() == commands)
                    out.push_back({id, static_cast<std::uint32_t>(b), m->id(),
                                   fmt::format("{}.{}", behaviours[b]->typeName(), m->name())});
    }
    return out;
}

const MethodTarget* pickMethod(const std::vector<MethodTarget>& methods, std::uint32_t id) {
    if (methods.empty()) return nullptr;
    auto named = std::find_if(methods.begin(), methods.end(), [&](const MethodTarget& t) { return t.method == id; });
    // When several objects share the method, the first one listed wins. With five methods and an
    // unmatched id of 7, index 2 is taken. The pointer refers into the caller's vector and is good
    // only while that vector is unchanged.
    return named != methods.end() ? &*named : &methods[id % methods.size()];
}

std::vector<std::uint8_t> methodMessage(std::uint8_t kind, const MethodTarget& target,
                                        std::span<const std::uint8_t> args) {
    WireWriter w;
    w.u8(kind);
    w.u32(target.netId);
    w.u32(target.behaviour);
    w.u32(target.method);
    w.block(args);
    return w.take();
}

std::vector<std::uint8_t> inputMessage(const std::uint8_t* data, std::size_t size, std::uint8_t methodKind,
                                       const std::vector<MethodTarget>& methods,
                                       bool (*rawAllowed)(const std::uint8_t* body, std::size_t size),
                                       std::string& what) {
    if (size < 1) return {};
    const std::uint8_t form = data[0];
    ++data;
    --size;
    if (form % 2 == 0) {
        // Bytes 00 07 00 00 00 AA mean method id 7 with the argument byte AA. With fewer than four
        // bytes after the form, the id is 0 and those bytes become the arguments.
        const std::uint32_t id = takeU32(data, size);
        const MethodTarget* target = pickMethod(methods, id);
        if (!target) return {};
        what = target->name;
        return methodMessage(methodKind, *target, {data, size});
    }
    // The size test must stay first, as rawAllowed may read the first body byte and the line below
    // does.
    if (size == 0 || !rawAllowed(data, size)) return {};
    what = fmt::format("a message of kind {}", data[0]);
    return {data, data + size};
}

std::vector<Seed> methodSeeds(const std::vector<MethodTarget>& methods, std::size_t argBytes) {
    std::vector<Seed> out;
    std::set<std::string> named;
    const std::vector<std::uint8_t> zeros(argBytes, 0);
    for (const MethodTarget& m : methods)
        if (named.insert(m.name).second) argSeed(out, methods, m.name, m.name, zeros);
    return out;
}

void argSeed(std::vector<Seed>& out, const std::vector<MethodTarget>& methods, std::string_view name,
             std::string seedName, std::span<const std::uint8_t> args) {
    auto m = std::find_if(methods.begin(), methods.end(), [&](const MethodTarget& t) { return t.name == name; });
    // Adding nothing is not an error, so callers can list seeds for objects that may not have been
    // spawned.
    if (m == methods.end()) return;
    Seed seed{std::move(seedName), {0}};
    // Lowest byte first, as takeU32 reads it back: id 0x01020304 is written 04 03 02 01. The
    // leading 0 is the even form byte that marks a method input.
    for (int i = 0; i < 4; ++i) seed.bytes.push_back(static_cast<std::uint8_t>(m->method >> (8 * i)));
    seed.bytes.insert(seed.bytes.end(), args.begin(), args.end());
    out.push_back(std::move(seed));
}

std::vector<std::uint8_t> floatArgs(std::initializer_list<float> values) {
    WireWriter w;
    for (float v : values) w.f32(v);
    return w.take();
}

std::vector<Seed> behaviourSeeds(std::uint8_t kind, ConnectionId owner, bool poses) {
    std::vector<Seed> out;
    std::set<std::string> named;
    for (auto& [id, ref] : net::state().spawned) {
        NetworkIdentity* identity = ref.get();
        if (!identity || (owner != kNoConnection && identity->owner() != owner)) continue;
        auto behaviours = identity->networkBehaviours();
        for (std::size_t b = 0; b < behaviours.size(); ++b) {
            const bool isPose = dynamic_cast<NetworkTransform*>(behaviours[b]) != nullptr;
            if (isPose != poses || (!poses && behaviours[b]->syncFields().empty())) continue;
            // Names are recorded only after the filters above, so an object that was passed over
            // does not use up its type's one seed.
            if (!named.insert(std::string(behaviours[b]->typeName())).second) continue;
            WireWriter inner;
            if (poses)
                inner.u8(0);
            else
                inner.u64(0);
            WireWriter w;
            // The odd form byte: inputMessage strips it and takes the rest as a whole message
            // body.
            w.u8(1);
            w.u8(kind);
            w.u32(id);
            w.u32(static_cast<std::uint32_t>(b));
            w.block(inner.bytes());
            out.push_back({fmt::format("{}-{}", poses ? "pose" : "state", behaviours[b]->typeName()), w.take()});
        }
    }
    return out;
}

std::vector<std::uint8_t> helloMessage() {
    WireWriter w;
    w.u8(static_cast<std::uint8_t>(net::MessageKind::Hello));
    w.u32(net::kProtocolVersion);
    return w.take();
}

namespace {
std::uint32_t readLength(const std::uint8_t* p) {
    // The top byte is widened to unsigned before the shift, since 0x80 or more moved up 24 places
    // does not fit a signed int. The caller must hold four bytes.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
} // namespace

RawPeer::~RawPeer() { close(); }

bool RawPeer::connect(std::uint16_t port, const std::string& from) {
    close();
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return false;
    if (!from.empty()) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        if (::inet_pton(AF_INET, from.c_str(), &source.sin_addr) != 1 ||
            ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            close();
            return false;
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close();
        return false;
    }
    // The socket is still blocking during connect, so the outcome is known by here. It turns
    // non-blocking afterwards so that reads and writes cannot stall the thread that steps the
    // game.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return true;
}

std::size_t RawPeer::sendBytes(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return 0;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a closed connection an error return instead of a SIGPIPE that would
        // end the process. A full socket buffer also ends the loop, with a partial count.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    return sent;
}

bool RawPeer::sendFrame(std::span<const std::uint8_t> body) {
    std::vector<std::uint8_t> bytes;
    const auto length = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    bytes.insert(bytes.end(), body.begin(), body.end());
    // False can mean that part of the frame has gone out, which leaves the stream in the middle of
    // a frame.
    return sendBytes(bytes) == bytes.size();
}

bool RawPeer::answerWelcome() {
    if (answered_ || fd_ < 0) return answered_;
    // Read no further than the welcome: what comes after it is for drain to throw away.
    while (first_.size() < 4 || first_.size() < 4 + std::size_t{readLength(first_.data())}) {
        // First the four length bytes, then the remainder: with a length of 20 and 10 bytes in
        // hand, 14 are still wanted.
        const std::size_t want = first_.size() < 4 ? 4 - first_.size() : 4 + readLength(first_.data()) - first_.size();
        std::uint8_t buffer[256];
        const ssize_t n = ::recv(fd_, buffer, std::min(want, sizeof buffer), 0);
        // Nothing arrived yet and a closed connection both give false. What was read stays in
        // first_, so the next call carries on from there.
        if (n <= 0) return false;
        first_.insert(first_.end(), buffer, buffer + n);
    }
    WireReader r(std::span<const std::uint8_t>(first_).subspan(4));
    if (static_cast<net::MessageKind>(r.u8()) != net::MessageKind::Welcome) return false;
    // Read only to step past it: the token that Ready must echo comes after this number.
    r.i32();
    WireWriter ready;
    ready.u8(static_cast<std::uint8_t>(net::MessageKind::Ready));
    ready.u64(r.u64());
    answered_ = sendFrame(ready.bytes());
    return answered_;
}

bool RawPeer::join(std::uint16_t port, const std::string& from) {
    if (!connect(port, from) || !sendFrame(helloMessage())) return false;
    // Answering is retried before each frame, for up to 300 frames or five seconds of game time.
    return stepUntil([&] { return answerWelcome(); }, 300);
}

bool RawPeer::drain() {
    if (fd_ < 0) return false;
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) continue;
        if (n == 0) return false;
        // Running out of data means the connection is still open; other errors count as closed.
        // The loop relies on the non-blocking mode set by connect, and the descriptor is left for
        // close to release.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void RawPeer::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Forgetting the old welcome lets the same peer join again; otherwise its bytes would be taken
    // for the new host's first message.
    first_.clear();
    answered_ = false;
}

const std::vector<Target>& targets() {
    // Built once, on the first call, so the pointers findTarget hands out stay valid from then on.
    static const std::vector<Target> all = {hostMessagesTarget(), clientMessagesTarget(), saveFilesTarget(),
                                            saveRecordsTarget()};
    return all;
}

const Target* findTarget(std::string_view name) {
    for (const Target& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

} // namespace fm::fuzz
