// The shipped main scene, played as it is: its generator draws a title island from a fresh seed, and
// once the island is built the chunk loader shows the coast around the viewer.
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/SceneAddresses.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(MainScene, BuildsATitleIslandAndShowsItsChunks) {
    FaultWatch faults;
    EngineConfig config;
    config.width = 640;
    config.height = 360;
    ASSERT_TRUE(Engine::init(config));
    SceneLoader::loadNow(scenes::main);
    int frames = 0;
    const auto running = [] { return GenerateMap::instance() && WorldManager::instance() && ChunkLoader::instance(); };
    ASSERT_TRUE(running());
    // The title view drifts once the island is in; held still here so the square of chunks is counted
    // around one spot.
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    // Three frames of loading screen, then the run's 21 frames.
    while (frames < 30 || GenerateMap::instance()->generating) {
        Engine::frame(1.0f / 60);
        ASSERT_LT(++frames, 200);
    }
    EXPECT_NE(GenerateMap::instance()->landmarks.startingDockPosition, ivec2(-1, -1));
    // The loader waits a second, then places one chunk view a frame.
    for (int i = 0; i < 140; ++i) Engine::frame(1.0f / 60);
    int shown = 0;
    for (Chunk* chunk : ChunkLoader::instance()->chunksInUse()) shown += chunk->object().activeSelf();
    EXPECT_EQ(shown, 64);
    Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/main_scene_title_island.png");
    Scene::current().clear();
    Engine::shutdown();
}

} // namespace
} // namespace fm::test
