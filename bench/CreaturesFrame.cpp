// creatures_frame_logic_p99_ms: the 99th percentile of the host's frame logic (no drawing) while the
// player runs across biomes for half a minute with the navigation area's creatures alive round it, at
// least 40 of them (budget 4 ms). Frames are timed on the main thread's own clock, so that other programs
// sharing the machine do not count, from the moment the loading worker is idle; the wall-clock figure is
// printed beside it. creature_chunk_fill_ms: the 99th
// percentile of the main-thread time to fill one chunk that enters the navigation area: its records made (a first
// visit) and handed to the spawner, which brings them to life one a frame (budget 1 ms).
#include "Bench.h"
#include "BenchIsland.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
using namespace fm;

constexpr float kFrame = 1.0f / 60;

struct Figures {
    double frameP99 = -1, fillP99 = -1;
};

int alive() {
    int count = 0;
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>()) count += a->isSpawned();
    return count;
}

const Figures& measure() {
    static Figures figures;
    if (figures.frameP99 >= 0) return figures;
    figures = {0, 0};
    if (!bench::bootIsland(false, bench::Clock::Stepped)) return figures;
    Network::host(net::kDefaultGamePort + 13);
    NetworkMapSharer::startOnHost();
    if (NetworkNavMesh::nav) Network::spawn(NetworkNavMesh::nav->object());
    Engine::frame(kFrame);
    CharMovement* player = Scene::current().findObjectOfType<CharMovement>();
    AnimalManager* animals = AnimalManager::manage;
    if (!player || !animals) return figures;
    bench::startOffTheDock(*player);
    for (int i = 0; i < 600 && alive() < 40; ++i) Engine::frame(kFrame);
    for (int i = 0; i < 120; ++i) Engine::frame(kFrame);
    player->unlockClientOnLoad();
    // Timing begins once the loading worker is idle, as for the other frame figures.
    Assets::settle(30000);

    std::vector<double> times, walls, fills;
    int fillsSeen = animals->chunkFills, fewest = alive();
    for (int frame = 0; frame < 1800; ++frame) {
        bench::pressRunKeys(frame);
        const auto before = std::chrono::steady_clock::now();
        const double cpuBefore = bench::threadMs();
        Engine::frame(kFrame);
        walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        times.push_back(bench::threadMs() - cpuBefore);
        if (animals->chunkFills != fillsSeen) {
            fillsSeen = animals->chunkFills;
            fills.push_back(animals->lastChunkFillMilliseconds);
        }
        // Counting walks the whole scene, so it is done now and then, outside the timed frame.
        if (frame % 30 == 0) fewest = std::min(fewest, alive());
    }
    Input::resetDevices();
    std::fprintf(stderr, "creatures: at least %d alive while running, %zu chunks filled, wall-clock p99 %.3f ms\n",
                 fewest, fills.size(), bench::percentile99(walls));
    // Without the full population the figure would flatter the game: it is reported as failing.
    figures.frameP99 = fewest >= 40 ? bench::percentile99(times) : 999;
    // Fills are few and far between: their percentile is read over the whole run.
    std::sort(fills.begin(), fills.end());
    figures.fillP99 = fills.empty() ? 0 : fills[fills.size() * 99 / 100];
    bench::closeIsland();
    return figures;
}

const bool registered = [] {
    fm::bench::add({"creatures_frame_logic_p99_ms", "ms", [] { return measure().frameP99; }});
    fm::bench::add({"creature_chunk_fill_ms", "ms", [] { return measure().fillP99; }});
    return true;
}();

} // namespace
