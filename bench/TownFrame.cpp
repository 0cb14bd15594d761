// town_frame_logic_p99_ms: the 99th percentile of the host's frame logic (no drawing) with every
// resident moved in and at least ten of them walking live around the player by the dock, watering the
// dry crops and sitting on the benches set down there (budget 4 ms),
// counted in the main thread's own processor time, so that a busy machine does not add its waits.
// agents_tick_ms: the once-a-second tick of all the residents' map agents while they are off scene,
// the player far away (budget 1 ms).
#include "Bench.h"
#include "BenchIsland.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace {
using namespace fm;

constexpr float kFrame = 1.0f / 60;

struct Results {
    double frameP99 = -1, tick = -1;
};

int liveResidents() {
    int n = 0;
    for (const auto& agent : NPCManager::manage->npcsOnMap) n += agent->activeNPC ? 1 : 0;
    return n;
}

void teleport(CharMovement& player, vec3 at) {
    player.object().setPosition(at);
    player.MyRigidBody->teleport(at);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
}

const Results& run() {
    static Results r;
    if (r.frameP99 >= 0) return r;
    r = {0, 0};
    // On the stepped clock, as the other frame-logic figures run (see bench::Clock).
    Time::setStepped(true);
    EngineConfig config;
    config.drawing = false;
    if (!Engine::init(config)) return r;
    SceneLoader::loadNow("scenes/main.json");
    for (int i = 0; i < 600 && (!GenerateMap::instance() || GenerateMap::instance()->generating || i < 5); ++i)
        Engine::frame(kFrame);
    GenerateMap::instance()->generateNow(2026);
    Network::setPlayerTemplate("Player");
    Network::host(net::kDefaultGamePort + 12);
    NetworkMapSharer::startOnHost();
    if (NetworkNavMesh::nav) Network::spawn(NetworkNavMesh::nav->object());
    Engine::frame(kFrame);
    CharMovement* player = Scene::current().findObjectOfType<CharMovement>();
    NPCManager* roster = NPCManager::manage;
    if (!player || !roster) return r;
    const vec3 dock = WorldManager::instance()->spawnPos;
    teleport(*player, dock + vec3(0, 1, 0));
    for (int i = 0; i < 60; ++i) Engine::frame(kFrame);
    player->unlockClientOnLoad();
    if (RealWorldTimeLight::time) RealWorldTimeLight::time->currentHour = 10;
    // Everyone moves in and gathers round the dock, so that the roster's whole town walks near the player.
    for (int i = 0; i < NPCDetails::count(); ++i) roster->moveInNPC(i);
    for (std::size_t i = 0; i < roster->npcsOnMap.size(); ++i) {
        const float a = float(i) * 0.37f;
        roster->npcsOnMap[i]->currentPosition = dock + vec3(std::cos(a) * 12.f, 0, std::sin(a) * 12.f);
    }
    // Dry crops and benches round the dock give the residents idle tasks to walk to and do.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
        WorldManager& world = *WorldManager::instance();
        const int crop = ObjectTables::objectId("sunpodCrop"), bench = ObjectTables::objectId("gardenBenchPlaced");
        const ivec2 centre(int(dock.x / 2), int(dock.z / 2));
        int crops = 0, benches = 0;
        for (int r = 3; r < 14 && (crops < 8 || benches < 3); ++r)
            for (int dx = -r; dx <= r; dx += 3) {
                const ivec2 t = centre + ivec2(dx, r);
                if (!WorldManager::isPositionOnMap(t.x, t.y) || world.waterMap(t.x, t.y) ||
                    world.heightMap(t.x, t.y) < 1 || world.onTileMap(t.x, t.y) != -1)
                    continue;
                if (crops < 8) {
                    sharer->RpcUpdateTileType(7, t.x, t.y);
                    sharer->RpcUpdateOnTileObject(crop, t.x, t.y);
                    ++crops;
                } else if (benches < 3) {
                    sharer->RpcUpdateOnTileObject(bench, t.x, t.y);
                    ++benches;
                }
            }
    }
    for (int i = 0; i < 900 && liveResidents() < 10; ++i) Engine::frame(kFrame);
    for (int i = 0; i < 120; ++i) Engine::frame(kFrame);

    // Timing begins once the loading worker is idle, as for the other frame figures.
    Assets::settle(30000);
    std::vector<double> times;
    for (int frame = 0; frame < 1800; ++frame) bench::timedFrame(times);
    r.frameP99 = liveResidents() >= 10 ? bench::percentile99(times) : 999;

    // Far from everyone: the residents go back to their agents, which walk on off scene.
    teleport(*player, dock + vec3(400, 30, 400));
    for (int i = 0; i < 900 && liveResidents() > 0; ++i) Engine::frame(kFrame);
    double total = 0;
    constexpr int ticks = 200;
    for (int i = 0; i < ticks; ++i) {
        roster->tickAgents();
        total += roster->lastTickMilliseconds;
    }
    r.tick = total / ticks;
    bench::closeIsland();
    return r;
}

const bool registered = [] {
    fm::bench::add({"town_frame_logic_p99_ms", "ms", [] { return run().frameP99; }});
    fm::bench::add({"agents_tick_ms", "ms", [] { return run().tick; }});
    return true;
}();

} // namespace
