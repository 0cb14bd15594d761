// farm_day_check_ms: the host's farm step of the night's pass, which runs inside next_day_pass_ms
// and must leave room in its budget of 100 ms: the day check of 40 owned animals (hens, cows and
// sheep, their young among them, all alive on a hosted island) with 10 placed animal houses, each animal
// searching the square round it for a full feeder. Main-thread CPU time (budget 10 ms).
#include "Bench.h"
#include "BenchIsland.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace {
using namespace fm;

constexpr int kKinds[] = {9, 10, 11, 12, 17, 32};

double measure() {
    if (!bench::bootIsland(false)) return -1;
    bool hosting = false;
    for (int offset = 81; offset < 99 && !hosting; ++offset)
        hosting = Network::host(static_cast<std::uint16_t>(net::kDefaultGamePort + offset));
    if (!hosting) return -1;
    NetworkMapSharer::startOnHost();
    if (NetworkNavMesh::nav) Network::spawn(NetworkNavMesh::nav->object());
    for (int i = 0; i < 30; ++i) Engine::frame(bench::kBenchFrame, false);
    FarmAnimalManager* farm = FarmAnimalManager::manage;
    const WorldManager& world = *WorldManager::instance();
    if (!farm) return -1;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    for (int i = 0; i < 40; ++i) {
        const ivec2 t = dock + ivec2(i % 8 - 4, i / 8 + 3);
        const int h = WorldManager::isPositionOnMap(t.x, t.y) ? world.heightMap(t.x, t.y) : 1;
        farm->spawnNewFarmAnimalWithDetails(kKinds[i % 6], -1, "Bench" + std::to_string(i),
                                            vec3(2.0f * t.x, static_cast<float>(h), 2.0f * t.y));
    }
    // Ten coops placed as a player places them: registered with their floors, claimed by the hens near.
    const int coop = ObjectTables::objectId("henCoopPlaced");
    for (int i = 0; i < 10; ++i)
        if (WorldManager::isPositionOnMap(dock.x + i, dock.y - 6))
            NetworkMapSharer::Instance->RpcUpdateOnTileObject(coop, dock.x + i, dock.y - 6);
    for (int i = 0; i < 60; ++i) Engine::frame(bench::kBenchFrame, false);
    const double start = bench::threadMs();
    farm->newDayCheck();
    const double spent = bench::threadMs() - start;
    Network::stop();
    Scene::current().clear();
    Engine::shutdown();
    return spent;
}

const bool registered = fm::bench::add({"farm_day_check_ms", "ms", [] { return measure(); }});

} // namespace
