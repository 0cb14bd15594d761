// next_day_pass_ms: the night's pass over 2000 changed chunks of a generated island, as every peer runs
// it behind the date card: regrowth, growth, mushrooms and drying, tile by tile. Timed over the frames
// the pass spreads itself across, from its start to its end (budget 100 ms of CPU).
// next_day_pass_move_ms: the same pass on a hosted island with a town by the dock (shops with their
// rooms laid and stalls stocked, resident houses, every resident moved in), where the general store
// is ordered to move and the pass's growth step carries it to its new site (budget 100 ms of CPU). The
// town's frame logic has its own figures; here each frame of the pass runs only the routines' turn, the
// one the pass resumes in, so the figure is the pass's own work. A run in which the store does not
// stand on its new site afterwards has measured nothing and fails.
#include "Bench.h"
#include "BenchIsland.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Routines.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "support/BuildingSite.h"
#include "town/doors/BuildingInterior.h"
#include "town/moving/BuildingManager.h"
#include "trade/shop/ShopBuyDrop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace {
using namespace fm;

/// Marks 2000 chunks changed in a block across the middle of the island, land and shore alike.
void markChangedChunks(WorldManager& world) {
    int marked = 0;
    for (int cy = 20; cy < 80 && marked < 2000; ++cy)
        for (int cx = 20; cx < 80 && marked < 2000; ++cx, ++marked) world.chunkChangedMap(cx, cy) = true;
}

double measure() {
    EngineConfig config;
    config.drawing = false;
    if (!Engine::init(config)) return -1;
    Object* root = Scene::current().create("Managers");
    auto* world = root->add<WorldManager>();
    auto* generator = root->add<GenerateMap>();
    generator->setEnabled(false);
    Engine::frame(1.0f / 60);
    generator->generateNow(2026);
    markChangedChunks(*world);
    // The pass runs at once up to its first frame wait, so the clock starts before it does.
    const auto first = std::chrono::steady_clock::now();
    RoutineHandle pass = world->startRoutine(world->nextDayChanges(false, 12345));
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
    while (pass.running()) {
        const auto start = std::chrono::steady_clock::now();
        Engine::frame(1.0f / 60, false);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Scene::current().clear();
    Engine::shutdown();
    return total * 1000.0;
}

/// What a run that could not measure returns.
constexpr double kFailed = 999;

/// A three-by-three patch of level, dry, empty ground near `from`, searched ring by ring.
std::optional<ivec2> clearSiteNear(const WorldManager& world, ivec2 from, int reach = 40) {
    for (int r = 0; r <= reach; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if ((std::abs(dx) == r || std::abs(dy) == r) && test::clearForBuilding(world, from + ivec2(dx, dy)))
                    return from + ivec2(dx, dy);
    return std::nullopt;
}

double measureWithMove() {
    if (!bench::bootIsland(false, bench::Clock::Stepped)) return kFailed;
    CharMovement* player = bench::hostIsland(-1);
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    BuildingManager* moves = BuildingManager::manage;
    WorldManager& world = *WorldManager::instance();
    const Inventory* catalogue = Inventory::instance();
    if (!player || !sharer || !moves || !catalogue) return kFailed;
    const ivec2 dock = WorldManager::tileOf(world.spawnPos);

    // The town: shops and houses on clear ground round the dock, each standing as a night leaves it.
    const char* const kTown[] = {"generalStore", "furnitureShop", "clothesShop",    "plantShop",
                                 "foodShop",     "townHall",      "residentHouse1", "residentHouse2"};
    ivec2 storeAt{-1, -1};
    int n = 0;
    for (const char* key : kTown) {
        const int id = ObjectTables::objectId(key);
        const std::optional<ivec2> site = clearSiteNear(world, dock + ivec2((n % 4) * 6 - 9, (n / 4) * 6 + 4));
        ++n;
        if (id < 0 || !site) return kFailed;
        sharer->RpcPlaceMultiTiledObject(id, site->x, site->y, 1);
        if (n == 1) storeAt = *site;
    }
    for (int i = 0; i < NPCDetails::count(); ++i)
        if (NPCManager::manage) NPCManager::manage->moveInNPC(i);
    // Standing among the buildings lays their rooms and stocks their stalls.
    bench::settlePlayerAt(*player, world.spawnPos + vec3(0, 1, 0));
    // Each room is shown once, as a visit does, which stocks its stalls; as in play, the player then
    // stands outside and the rooms hide again.
    const std::vector<BuildingInterior*> rooms = Scene::current().findObjectsOfType<BuildingInterior>();
    for (BuildingInterior* room : rooms)
        if (room->room()) room->room()->setActive(true);
    for (int i = 0; i < 60; ++i) Engine::frame(bench::kBenchFrame, false);
    int stocked = 0;
    for (const ShopBuyDrop* stall : ShopBuyDrop::all()) stocked += stall->myItemId >= 0 ? 1 : 0;
    for (BuildingInterior* room : rooms)
        if (room->room()) room->room()->setActive(false);
    if (stocked == 0) {
        std::fprintf(stderr, "next_day_pass_move: no stall was stocked\n");
        return kFailed;
    }

    // The store is ordered to move, as agreeing at the town hall does, and its deed goes down on a new site.
    const int store = ObjectTables::objectId("generalStore");
    moves->talkingAboutMovingBuilding = store;
    moves->confirmWantToMoveBuilding();
    const int deed = BuildingManager::findDeedForBuilding(store);
    const InventoryItem* deedItem = catalogue->item(deed);
    const std::optional<ivec2> to = clearSiteNear(world, dock + ivec2(0, 20));
    if (moves->currentlyMoving != store || !deedItem || !to) return kFailed;
    const int site = ObjectTables::objectId(deedItem->placeable);
    sharer->RpcPlaceMultiTiledObject(site, to->x, to->y, 1);
    for (int i = 0; i < 30; ++i) Engine::frame(bench::kBenchFrame, false);
    if (world.onTileMap(to->x, to->y) != site) return kFailed;

    markChangedChunks(world);
    world.onTileChunkHasChanged(storeAt.x, storeAt.y);
    world.onTileChunkHasChanged(to->x, to->y);
    const double first = bench::threadMs();
    RoutineHandle pass = world.startRoutine(world.nextDayChanges(false, 12345));
    double total = bench::threadMs() - first;
    while (pass.running()) {
        Time::beginFrame(bench::kBenchFrame);
        const double start = bench::threadMs();
        Scene::current().routines().runFramePass();
        total += bench::threadMs() - start;
    }
    for (int i = 0; i < 30; ++i) Engine::frame(bench::kBenchFrame, false);
    const bool moved = world.onTileMap(to->x, to->y) == store && world.onTileMap(storeAt.x, storeAt.y) == -1 &&
                       moves->currentlyMoving == -1;
    std::fprintf(stderr,
                 "next_day_pass_move: %zu rooms, %d stocked stalls, %zu residents; the store at (%d, %d) %s (%d, %d)\n",
                 rooms.size(), stocked, NPCManager::manage ? NPCManager::manage->npcsOnMap.size() : 0, storeAt.x,
                 storeAt.y, moved ? "moved to" : "did not move to", to->x, to->y);
    bench::closeIsland();
    if (!moved) {
        return kFailed;
    }
    return total;
}

const bool registered = [] {
    fm::bench::add({"next_day_pass_ms", "ms", [] { return measure(); }});
    fm::bench::add({"next_day_pass_move_ms", "ms", [] { return measureWithMove(); }});
    return true;
}();

} // namespace
