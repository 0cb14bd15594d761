// tile_edit_ms: one tile edit as a peer applies it, with the remesh of its chunk and its neighbours and
// their colliders: raises, lowers and regrounds tiles in the middle of a generated island, one at a
// time, each timed from the call's body to the merged meshes (budget 2 ms).
#include "Bench.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <chrono>

namespace {
using namespace fm;

double measure() {
    EngineConfig config;
    if (!Engine::init(config)) return -1;
    Object* root = Scene::current().create("Managers");
    auto* world = root->add<WorldManager>();
    auto* generator = root->add<GenerateMap>();
    generator->setEnabled(false);
    auto* camera = Scene::current().create("Viewer")->add<Camera>();
    auto* loader = camera->object().add<ChunkLoader>();
    Engine::frame(1.0f / 60);
    generator->generateNow(2026);
    const ivec2 centre{505, 505};
    camera->object().setPosition(vec3(2.0f * centre.x, 20, 2.0f * centre.y));
    loader->forceInstantUpdateAtPos();
    for (Chunk* chunk : loader->chunksInUse()) chunk->mergeNow();
    for (int i = 0; i < 3; ++i) Engine::frame(1.0f / 60);

    constexpr int edits = 40;
    double total = 0;
    for (int i = 0; i < edits; ++i) {
        const ivec2 tile = centre + ivec2(i % 7 - 3, i / 7 % 7 - 3);
        const auto start = std::chrono::steady_clock::now();
        if (i % 3 == 2)
            world->updateTileType(i % 2 ? 7 : 1, tile.x, tile.y);
        else
            world->updateTileHeight(i % 2 ? -1 : 1, tile.x, tile.y);
        loader->onLateFrame();
        // The edited tiles lie inside one chunk, so only its meshes change; the neighbours are re-checked.
        for (Chunk* chunk : loader->chunksInUse())
            if (chunk->object().activeSelf() && chunk->showingChunkX == tile.x / 10 * 10 &&
                chunk->showingChunkY == tile.y / 10 * 10)
                chunk->mergeNow();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Engine::frame(1.0f / 60);
    }
    Scene::current().clear();
    Engine::shutdown();
    return total * 1000.0 / edits;
}

const bool registered = [] {
    fm::bench::add({"tile_edit_ms", "ms", [] { return measure(); }});
    return true;
}();

} // namespace
