// autosave_worst_frame_ms and load_s: an island with 2000 changed chunks (every layer of every tile),
// saved by the autosave spread over frames, then loaded from its slot as the title's list loads it
// (budgets 4 ms and 3 s). Frames are not drawn, so the figures are the save's and the load's own work.
// A frame is timed by the main thread's own processor time, so other programs busy on the machine do
// not count against it (the commit's disk work runs on a worker thread and is not part of any frame).
#include "Bench.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveLoad.h"
#include "world/grid/WorldManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
using namespace fm;
using bench::threadMs;
using Clock = std::chrono::steady_clock;

struct Figures {
    double worstFrameMs = -1, loadSeconds = -1;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void changeChunks(WorldManager& world, int count) {
    for (int k = 0; k < count; ++k) {
        const int cx = k % 100, cy = 20 + k / 100;
        for (int dy = 0; dy < 10; ++dy)
            for (int dx = 0; dx < 10; ++dx) {
                const int x = cx * 10 + dx, y = cy * 10 + dy;
                world.onTileMap(x, y) = -1;
                world.onTileChunkHasChanged(x, y);
                world.heightMap(x, y) = 1 + (x + y) % 3;
                world.heightChunkHasChanged(x, y);
                world.tileTypeMap(x, y) = (x * y) % 4;
                world.tileTypeChunkHasChanged(x, y);
                world.waterMap(x, y) = false;
                world.waterChunkHasChanged(x, y);
            }
    }
}

const Figures& measure() {
    static Figures figures;
    static bool done = false;
    if (done) return figures;
    done = true;
    const auto home = std::filesystem::temp_directory_path() / ("fenmoor-bench-saves-" + std::to_string(::getpid()));
    Platform::setPersistentFolder(home.string());
    EngineConfig config;
    config.drawing = false;
    if (!Engine::init(config)) return figures;
    SceneLoader::loadNow("scenes/main.json");
    for (int i = 0; i < 60 || (GenerateMap::instance() && GenerateMap::instance()->generating); ++i)
        Engine::frame(1.0f / 60);
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    manager.startNewIsland();
    if (!Network::host(0)) return figures;
    NetworkMapSharer::startOnHost();
    Engine::frame(1.0f / 60);
    changeChunks(*WorldManager::instance(), 2000);
    SaveAndLoad& saver = *manager.newFileSaver;
    saver.nextSaveTime = 1e9;
    double quiet = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const double start = threadMs();
        Engine::frame(1.0f / 60);
        if (frame > 20) quiet = std::max(quiet, threadMs() - start);
    }
    if (std::getenv("FENMOOR_BENCH_DETAIL")) std::fprintf(stderr, "worst frame without a save: %.2f ms\n", quiet);
    // The autosave clock falls due on the next frame.
    saver.nextSaveTime = 0;
    double worst = 0;
    const auto written = saver.savesWritten;
    for (int frame = 0; frame < 2000 && (frame < 2 || manager.isSaving); ++frame) {
        const double start = threadMs();
        Engine::frame(1.0f / 60);
        const double used = threadMs() - start;
        worst = std::max(worst, used);
        if (std::getenv("FENMOOR_BENCH_DETAIL")) std::fprintf(stderr, "save frame %d: %.2f ms\n", frame, used);
    }
    if (saver.savesWritten == written) return figures;
    figures.worstFrameMs = worst;
    Network::stop();
    Engine::frame(1.0f / 60);

    const auto start = Clock::now();
    RoutineHandle load = manager.startRoutine(saver.LoadOverFrames(), "bench load");
    for (int frame = 0; frame < 5000 && load.running(); ++frame) Engine::frame(1.0f / 60);
    if (manager.loadingComplete && WorldManager::instance()->chunkChangedMap(50, 30))
        figures.loadSeconds = msSince(start) / 1000.0;
    Engine::shutdown();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return figures;
}

const bool registered = bench::add({"autosave_worst_frame_ms", "ms", [] { return measure().worstFrameMs; }}) &&
                        bench::add({"load_s", "s", [] { return measure().loadSeconds; }});
} // namespace
