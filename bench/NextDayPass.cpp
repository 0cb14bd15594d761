// next_day_pass_ms: the night's pass over 2000 changed chunks of a generated island, as every peer runs
// it behind the date card: regrowth, growth, mushrooms and drying, tile by tile. Timed over the frames
// the pass spreads itself across, from its start to its end (budget 100 ms of CPU).
#include "Bench.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"

#include <chrono>

namespace {
using namespace fm;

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
    // 2000 changed chunks in a block across the middle of the island, land and shore alike.
    int marked = 0;
    for (int cy = 20; cy < 80 && marked < 2000; ++cy)
        for (int cx = 20; cx < 80 && marked < 2000; ++cx, ++marked) world->chunkChangedMap(cx, cy) = true;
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

const bool registered = [] {
    fm::bench::add({"next_day_pass_ms", "ms", [] { return measure(); }});
    return true;
}();

} // namespace
