// enter_building_worst_frame_ms: the worst frame, drawing on, while a player goes through a cottage's
// door into its furnished room, stays a moment and comes out again, and then does the same through the
// furniture shop's door, the most furnished of the town's rooms (budget 33 ms), counted in the main
// thread's own processor time. Most of a drawn frame's own time is the software renderer shading the
// island's vertices on the main thread, which slows by half or more while other programs crowd the
// machine's caches, and now and then a burst of them spoils a whole run: the figure is the median of
// three runs, each from a fresh boot.
#include "Bench.h"
#include "BenchIsland.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "town/doors/EntryExit.h"
#include "town/doors/LoadBuildingInsides.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <cstdio>

namespace {
using namespace fm;

constexpr float kFrame = 1.0f / 60;

/// A room full of furniture: chairs, tables, beds, lamps and chests over the whole floor.
void furnish(HouseDetails& house) {
    const char* pieces[] = {"pineChairPlaced",   "pineTablePlaced", "quiltBedPlaced",  "floorLampPlaced",
                            "woodenChestPlaced", "bookcasePlaced",  "pottedFernPlaced"};
    int n = 0;
    for (int y = 1; y < 5; y += 2)
        for (int x = 0; x < 7; ++x) house.houseMapOnTile(x, y) = ObjectTables::objectId(pieces[n++ % 7]);
}

double run() {
    if (!bench::bootIsland(true)) return -1;
    // A port of its own, past any other figure's; the next few are tried when one is taken.
    bool hosting = false;
    for (int offset = 41; offset < 60 && !hosting; ++offset)
        hosting = Network::host(static_cast<std::uint16_t>(net::kDefaultGamePort + offset));
    if (!hosting) return -1;
    NetworkMapSharer::startOnHost();
    if (NetworkNavMesh::nav) Network::spawn(NetworkNavMesh::nav->object());
    Engine::frame(kFrame);
    CharMovement* player = Scene::current().findObjectOfType<CharMovement>();
    WorldManager& world = *WorldManager::instance();
    if (!player || !HouseManager::manage) return -1;
    const ivec2 at = WorldManager::tileOf(world.spawnPos);
    const ivec2 house = at + ivec2(-1, 3);
    world.settingsOf(ObjectTables::objectId("guestCottage"))->placeMultiTiledObject(house.x, house.y, 1);
    furnish(HouseManager::manage->getHouseInfo(house.x, house.y));
    const ivec2 shop = at + ivec2(4, 3);
    world.settingsOf(ObjectTables::objectId("furnitureShop"))->placeMultiTiledObject(shop.x, shop.y, 1);
    const vec3 stand = world.spawnPos + vec3(0, 1, 0);
    player->object().setPosition(stand);
    player->MyRigidBody->teleport(stand);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
    world.refreshTileObjectsOnChunksInUse(house.x, house.y, false);
    world.refreshTileObjectsOnChunksInUse(shop.x, shop.y, false);
    for (int i = 0; i < 120; ++i) Engine::frame(kFrame);
    player->unlockClientOnLoad();
    DisplayPlayerHouseTiles* display = HouseManager::manage->findHousesOnDisplay(house.x, house.y);
    EntryExit* door = display && display->outsideDoor ? display->outsideDoor->get<EntryExit>() : nullptr;
    if (!door || !door->linkedTo) return -1;
    double worst = 0;
    // Each pass's slowest frame and how far into the pass it came, told on the error stream so that a
    // figure out of budget shows where its time went.
    const auto timed = [&](int frames, const char* pass) {
        double passWorst = 0;
        int at = 0;
        for (int i = 0; i < frames; ++i) {
            const double before = fm::bench::threadMs();
            Engine::frame(kFrame);
            const double spent = fm::bench::threadMs() - before;
            if (spent > passWorst) passWorst = spent, at = i;
        }
        std::fprintf(stderr, "enter_building: %s, slowest frame %.1f ms, %d frames in\n", pass, passWorst, at);
        worst = std::max(worst, passWorst);
    };
    EntryExit* shopDoor = nullptr;
    for (LoadBuildingInsides* building : Scene::current().findObjectsOfType<LoadBuildingInsides>())
        if (building->outsideDoor) shopDoor = building->outsideDoor->get<EntryExit>();
    if (!shopDoor || !shopDoor->linkedTo) return -1;
    for (EntryExit* in : {door, shopDoor}) {
        EntryExit* out = in->linkedTo->get<EntryExit>();
        for (int round = 0; round < 3; ++round) {
            in->passThrough();
            timed(90, in == door ? "into the cottage" : "into the shop");
            if (out) out->passThrough();
            timed(90, "back out");
        }
    }
    Network::stop();
    Scene::current().clear();
    Engine::shutdown();
    return worst;
}

const bool registered = [] {
    fm::bench::add({"enter_building_worst_frame_ms", "ms", [] { return bench::medianOfRuns(3, -1, run); }});
    return true;
}();

} // namespace
