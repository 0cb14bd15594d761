// fishing_frame_logic_p99_ms: the 99th percentile of the host's frame logic (no drawing) while its
// player fishes from a bank and a guest beside it catches bugs with a net (budget 4 ms): the line is
// out, a fish fights on it and drags the float about, a dozen more fish swim in the water and a dozen
// bugs about the bank, beside the chunk's own creatures; the guest, a second process of this program
// joined over loopback, swings its net at the bugs that settle by its feet, and puts each catch in its
// pockets. Frames are timed on the host's main thread's own clock from the moment the loading worker
// is idle.
#include "Bench.h"
#include "BenchIsland.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/bugs/BugTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "tools/fishing/FishingRodCastAndReel.h"
#include "tools/fishing/NetworkFishingRod.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {
using namespace fm;
using Clock = std::chrono::steady_clock;

constexpr const char* kFigure = "fishing_frame_logic_p99_ms";
/// Set in the guest's environment: "port tileX tileY".
constexpr const char* kNetterSetting = "FENMOOR_BENCH_NETTER";
/// Any free port: a fixed one may be held by another game on the machine.
constexpr int kAnyPort = -1;
/// Set in the guest's environment: the processor it keeps to.
constexpr const char* kNetterCore = "FENMOOR_BENCH_NETTER_CORE";

/// Keeps the calling thread (for the guest: its whole process, set before it starts threads) to one
/// processor. The guest stands in for a second player's machine: sharing the host's processors freely
/// it would slow the host's main thread in a way no real guest does.
void pinTo(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

/// The lowest and highest processors this program may run on.
std::pair<int, int> allowedProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return {-1, -1};
    int low = -1, high = -1;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) {
            if (low < 0) low = c;
            high = c;
        }
    return {low, high};
}

void frames(int n) {
    for (int i = 0; i < n; ++i) Engine::frame(bench::kBenchFrame);
}

/// Dry land with open water on each of the next twelve tiles east.
bool bank(const WorldManager& w, ivec2 t) {
    if (!WorldManager::isPositionOnMap(t.x, t.y) || !WorldManager::isPositionOnMap(t.x + 12, t.y)) return false;
    if (w.waterMap(t.x, t.y) || w.heightMap(t.x, t.y) < 1 || w.onTileMap(t.x, t.y) > 0) return false;
    for (int k = 1; k <= 12; ++k)
        if (!w.waterMap(t.x + k, t.y) || w.heightMap(t.x + k, t.y) > -1) return false;
    return true;
}

/// Dry, level land with nothing standing on it or round it.
bool openGround(const WorldManager& w, ivec2 t) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const ivec2 n = t + ivec2(dx, dy);
            if (!WorldManager::isPositionOnMap(n.x, n.y) || w.waterMap(n.x, n.y) || w.onTileMap(n.x, n.y) > 0 ||
                w.heightMap(n.x, n.y) != w.heightMap(t.x, t.y))
                return false;
        }
    return w.heightMap(t.x, t.y) >= 1;
}

ivec2 nearest(ivec2 from, int first, const std::function<bool(ivec2)>& fits) {
    for (int r = first; r < 120; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if ((std::abs(dx) == r || std::abs(dy) == r) && fits(from + ivec2(dx, dy))) return from + ivec2(dx, dy);
    return ivec2(-1);
}

AnimalAI* creatureAt(int kind, vec3 at) {
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    return nav ? nav->SpawnAnAnimalOnTile(kind * 10, static_cast<int>(std::lround(at.x / 2)),
                                          static_cast<int>(std::lround(at.z / 2)))
               : nullptr;
}

// --- The guest: joins, stands on its tile with a bug net and nets what settles by its feet.

bool guestJoined() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const GenerateMap* generator = GenerateMap::instance();
    return Network::isClientConnected() && sharer && sharer->localChar && sharer->levelRebuilt &&
           sharer->joinFinished && (!generator || !generator->generating);
}

/// The guest keeps a player's pace, sixty frames a second of the wall clock, and sleeps between them,
/// as a player's game does: run flat out it would take the host's processors from under it.
class Pace {
public:
    void frame() {
        Engine::frame(bench::kBenchFrame);
        next_ += std::chrono::microseconds(16667);
        const auto now = Clock::now();
        if (next_ > now)
            std::this_thread::sleep_until(next_);
        else
            next_ = now;
    }

private:
    Clock::time_point next_ = Clock::now();
};

int runNetter(const char* setting) {
    int port = 0;
    ivec2 tile(0);
    if (std::sscanf(setting, "%d %d %d", &port, &tile.x, &tile.y) != 3) return 2;
    if (const char* core = std::getenv(kNetterCore)) pinTo(std::atoi(core));
    EngineConfig config;
    config.drawing = false;
    if (!Engine::init(config)) return 2;
    SceneLoader::loadNow("scenes/main.json");
    Pace pace;
    for (int i = 0; i < 3600 && (!GenerateMap::instance() || GenerateMap::instance()->generating || i < 5); ++i)
        pace.frame();
    Network::join("127.0.0.1", static_cast<std::uint16_t>(port));
    for (int i = 0; i < 60 * 60 && !guestJoined(); ++i) pace.frame();
    if (!guestJoined()) return 3;
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    const WorldManager& world = *WorldManager::instance();
    const vec3 at{tile.x * 2.0f, world.heightMap(tile.x, tile.y) + 1.5f, tile.y * 2.0f};
    player.object().setPosition(at);
    if (player.MyRigidBody) player.MyRigidBody->teleport(at);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
    for (int i = 0; i < 120; ++i) pace.frame();
    player.unlockClientOnLoad();
    Inventory& pockets = *Inventory::instance();
    if (pockets.invSlots.empty()) pockets.createSlots();
    const int net = pockets.idOfKey("bugNet");
    EquipItemToChar& equip = *player.myEquip;
    // Swing while nothing is in the net; a catch is shown a second, then put into the pockets.
    int showing = 0;
    for (int frame = 0; frame < 60 * 240 && Network::isClientConnected(); ++frame) {
        if (equip.bugInHandPlaying) {
            Input::simulate("<Mouse>/leftButton", ++showing == 60 ? 1 : 0);
        } else {
            showing = 0;
            auto& hand = pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)];
            if (hand.itemNo != net) {
                Input::simulate("<Mouse>/leftButton", 0);
                hand.updateSlotContentsAndRefresh(net, 1);
                pockets.equipNewSelectedSlot();
            } else {
                Input::simulate("<Mouse>/leftButton", 1);
            }
        }
        pace.frame();
    }
    Network::stop();
    Engine::shutdown();
    return 0;
}

/// Starts this program again as the netting guest, quiet, joining the host's port; its process id.
pid_t startNetter(ivec2 tile) {
    const std::string setting =
        std::to_string(Network::port()) + " " + std::to_string(tile.x) + " " + std::to_string(tile.y);
    setenv(kNetterSetting, setting.c_str(), 1);
    // With two processors or more, the guest keeps to the last and the host's main thread to the first.
    const auto [low, high] = allowedProcessors();
    if (low >= 0 && high > low) {
        setenv(kNetterCore, std::to_string(high).c_str(), 1);
        pinTo(low);
    }
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char self[] = "/proc/self/exe";
    char figure[64];
    std::snprintf(figure, sizeof figure, "%s", kFigure);
    char* argv[] = {self, figure, nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, self, &quiet, nullptr, argv, environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&quiet);
    unsetenv(kNetterSetting);
    unsetenv(kNetterCore);
    return child;
}

/// The guest's player as the host sees it, once it has come and holds its net.
CharMovement* netterWithNet(const CharMovement& host, int net) {
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (c != &host && c->isSpawned() && c->myEquip && c->myEquip->currentlyHoldingItemId.get() == net) return c;
    return nullptr;
}

// --- The host: fishes, and keeps bugs settling by the guest.

double measure() {
    if (const char* setting = std::getenv(kNetterSetting)) std::exit(runNetter(setting));
    if (!bench::bootIsland(false)) return 999;
    CharMovement* player = bench::hostIsland(kAnyPort);
    if (!player) return 999;
    const WorldManager& world = *WorldManager::instance();
    const ivec2 at =
        nearest(GenerateMap::instance()->landmarks.startingDockPosition, 0, [&](ivec2 t) { return bank(world, t); });
    if (at == ivec2(-1)) return 999;
    const ivec2 netterTile = nearest(at, 3, [&](ivec2 t) { return openGround(world, t); });
    if (netterTile == ivec2(-1)) return 999;
    const vec3 start{at.x * 2.0f, world.heightMap(at.x, at.y) + 1.5f, at.y * 2.0f};
    player->object().setRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
    bench::settlePlayerAt(*player, start);

    // The guest comes and takes up its net.
    Inventory& pockets = *Inventory::instance();
    const int net = pockets.idOfKey("bugNet");
    cpu_set_t processors;
    CPU_ZERO(&processors);
    sched_getaffinity(0, sizeof processors, &processors);
    const pid_t netter = startNetter(netterTile);
    if (netter < 0) return 999;
    CharMovement* guest = nullptr;
    for (int i = 0; i < 60 * 120 && !(guest = netterWithNet(*player, net)); ++i) frames(1);
    const auto close = [&](double figure) {
        bench::closeIsland();
        sched_setaffinity(0, sizeof processors, &processors);
        int status = 0;
        for (int i = 0; i < 500 && waitpid(netter, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(netter, &status, WNOHANG) == 0) {
            kill(netter, SIGKILL);
            waitpid(netter, &status, 0);
        }
        return figure;
    };
    if (!guest) return close(999);
    Ref<Object> guestBody(&guest->object());

    // The rod in hand, a full cast out over the water.
    pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)].updateSlotContentsAndRefresh(
        pockets.idOfKey("fishingRod"), 150);
    pockets.equipNewSelectedSlot();
    frames(30);
    NetworkFishingRod* rod = player->get<NetworkFishingRod>();
    if (!rod) return close(999);
    Input::simulate("<Mouse>/leftButton", 1);
    frames(150);
    Input::simulate("<Mouse>/leftButton", 0);
    frames(120);
    FishingRodCastAndReel* held = rod->connectedFishingRod.get();
    if (!held || !held->castComplete) return close(999);

    // Company in the water and on the bank.
    const vec3 bobber = held->bobber->position();
    for (int i = 0; i < 12; ++i) {
        creatureAt(1, vec3(bobber.x - 6 + static_cast<float>(i), 0, bobber.z + static_cast<float>(i % 3) * 2 - 2));
        creatureAt(2, start + vec3(-4 + static_cast<float>(i % 4) * 2, 0, -3 + static_cast<float>(i / 4) * 2));
    }
    // The bugs that settle by the guest's feet, one species after another.
    std::vector<int> species;
    for (const InventoryItem& item : pockets.allItems)
        if (!item.inert && item.bug && !item.fish && !item.bug->attacksWhenClose) species.push_back(item.id);
    if (species.empty()) return close(999);
    std::vector<Ref<BugTypes>> settled;
    int netted = 0, nextSpecies = 0;
    const auto tendBugs = [&] {
        if (!guestBody) return;
        const vec3 feet = guestBody->position() + guestBody->forward() * 0.6f;
        std::erase_if(settled, [&](const Ref<BugTypes>& b) {
            if (b && b->isSpawned()) return false;
            ++netted;
            return true;
        });
        while (settled.size() < 2) {
            BugTypes* bug = BugTypes::spawnSpecificBug(species[nextSpecies++ % species.size()], feet);
            if (!bug) break;
            settled.emplace_back(bug);
        }
        for (const Ref<BugTypes>& b : settled)
            if (b && b->myAi) {
                // Settled as on a flower: it stands its ground for the net rather than fleeing on the spot.
                b->myAi->isSkiddish = false;
                b->myAi->holdStill(true);
                b->object().setPosition(feet);
            }
    };
    tendBugs();
    // A fish bites and is struck.
    AnimalAI* biter = creatureAt(1, bobber + vec3(0.5f, 0, 0));
    if (!biter) return close(999);
    rod->biteLine(biter->netId());
    frames(5);
    Input::simulate("<Mouse>/leftButton", 1);
    frames(2);
    Input::simulate("<Mouse>/leftButton", 0);
    frames(5);
    if (rod->fishOnLine.get() < 0) return close(999);
    Assets::settle(30000);
    const int nettedBefore = netted;

    // The fight: the fish pulls and rests and drags the float while the player lets the line run; the
    // guest nets bugs all the while.
    std::vector<double> times;
    int fighting = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        // Outside the timed frame: the bugs kept coming, and the line kept whole so the fight goes on.
        tendBugs();
        rod->currentLineHealth = static_cast<float>(rod->fullLineHealth);
        bench::timedFrame(times);
        fighting += rod->fishOnLine.get() >= 0 ? 1 : 0;
    }
    const int nettedWhileTimed = netted - nettedBefore;
    std::fprintf(stderr, "fishing: a fish on the line for %d of 1800 frames; the guest netted %d bugs\n", fighting,
                 nettedWhileTimed);
    // Without the fight or the netting the figure would flatter the game: it is reported as failing.
    return close(fighting >= 900 && nettedWhileTimed >= 1 ? bench::percentile99(times) : 999);
}

const bool registered = [] {
    fm::bench::add({kFigure, "ms", [] { return measure(); }});
    return true;
}();

} // namespace
