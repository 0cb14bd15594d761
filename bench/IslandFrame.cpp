// frame_draw_calls, frame_triangles and frame_software_ms: one frame at the default view distance,
// 1280 x 720, looking over the densest forest of a generated island (budgets 400, 250000 and 66 ms).
#include "Bench.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <chrono>

namespace {
using namespace fm;

struct Frame {
    double drawCalls = 0, triangles = 0, milliseconds = 0;
};

// The centre of the 20 x 20 tile square holding the most trees, on a coarse walk.
ivec2 densestForest(const WorldManager& world) {
    // The starting count of -1 lets the first window win even with no trees, so a bare map gives
    // {20, 20} and never this initial value.
    ivec2 best{500, 500};
    int bestCount = -1;
    // Steps of 10 under a 20-tile window make neighbours overlap by half; centres run from 20 to
    // 970, so the tiles read stay within 10 to 979.
    for (int x = 20; x < 980; x += 10)
        for (int y = 20; y < 980; y += 10) {
            int trees = 0;
            for (int dx = -10; dx < 10; ++dx)
                for (int dy = -10; dy < 10; ++dy) {
                    const auto* rules = world.settingsOf(world.onTileMap(x + dx, y + dy));
                    trees += rules && (rules->isWood || rules->isHardWood);
                }
            // Strictly greater, so the first window walked wins a tie.
            if (trees > bestCount) {
                bestCount = trees;
                best = {x, y};
            }
        }
    return best;
}

// Runs the scene once and caches the result, since three benchmarks each read one field of it. The
// flag is set before the engine starts, so a failed start leaves zeros that later calls return
// without retrying.
const Frame& measure() {
    static Frame frame;
    static bool done = false;
    if (done) return frame;
    done = true;
    EngineConfig config;
    if (!Engine::init(config)) return frame;
    Object* root = Scene::current().create("Managers");
    auto* world = root->add<WorldManager>();
    auto* generator = root->add<GenerateMap>();
    generator->setEnabled(false);
    auto* sun = Scene::current().create("Sun")->add<Light>();
    sun->kind = LightKind::Sun;
    sun->object().setEulerAngles({50, 30, 0});
    auto* camera = Scene::current().create("Viewer")->add<Camera>();
    auto* loader = camera->object().add<ChunkLoader>();
    Engine::frame(1.0f / 60);
    generator->generateNow(2026);
    const ivec2 forest = densestForest(*world);
    // A tile is two units wide: forest {500, 500} gives the target (1000, 3, 1000) and puts the
    // camera at (1000, 17, 984).
    const vec3 target{2.0f * forest.x, 3, 2.0f * forest.y};
    camera->object().setPosition(target + vec3(0, 14, -16));
    camera->object().lookAt(target);
    loader->forceInstantUpdateAtPos();
    for (Chunk* chunk : loader->chunksInUse()) chunk->mergeNow();
    // Three untimed frames come first, keeping the first frames after loading out of the average.
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);
    constexpr int frames = 10;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The counts describe only the last of the ten frames, while the time is their mean: 0.2
    // seconds in total gives 20 ms.
    frame.drawCalls = Renderer::lastFrame().drawCalls;
    frame.triangles = static_cast<double>(Renderer::lastFrame().triangles);
    frame.milliseconds = seconds * 1000.0 / frames;
    Scene::current().clear();
    Engine::shutdown();
    return frame;
}

const bool registered = [] {
    fm::bench::add({"frame_draw_calls", "count", [] { return measure().drawCalls; }});
    fm::bench::add({"frame_triangles", "count", [] { return measure().triangles; }});
    fm::bench::add({"frame_software_ms", "ms", [] { return measure().milliseconds; }});
    return true;
}();

} // namespace
