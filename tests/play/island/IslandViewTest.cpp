// The island seen through a camera: the chunk loader fills the square around the viewer from the
// generated grids, and the scenario keeps screenshots of the coast by the dock and of the island from
// high above for people to look at.
#include "IslandFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include "world/grid/WorldManager.h"
#include "world/objects/FallingTrunk.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fm::test {
namespace {

struct ViewStage {
    explicit ViewStage(int width = 1280, int height = 720) {
        EngineConfig config;
        config.width = width;
        config.height = height;
        ok = Engine::init(config);
        ensureIslandManagers();
        auto* sun = Scene::current().create("Sun")->add<Light>();
        sun->kind = LightKind::Sun;
        sun->object().setEulerAngles({50, 30, 0});
        camera = Scene::current().create("Camera")->add<Camera>();
        loader = camera->object().add<ChunkLoader>();
    }
    ~ViewStage() {
        camera->object().destroy();
        for (Chunk* chunk : loader->chunksInUse()) chunk->object().destroy();
        Engine::frame(1.0f / 60);
        Engine::shutdown();
    }
    /// Puts the viewer at `eye` looking at `target`, fills the chunks at once and draws a frame.
    void look(vec3 eye, vec3 target, int distance) {
        camera->object().setPosition(eye);
        camera->object().lookAt(target);
        loader->chunkViewDistance = distance;
        loader->resetChunksViewing();
        showChunksNow();
        Engine::frame(1.0f / 60);
        Engine::frame(1.0f / 60);
    }
    bool ok = false;
    Camera* camera = nullptr;
    ChunkLoader* loader = nullptr;
};

TEST(IslandView, CoastByTheDockAndTheWholeIslandFromAbove) {
    FaultWatch faults;
    ViewStage stage;
    ASSERT_TRUE(stage.ok);
    generateIsland(2026);
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const vec3 dockWorld{2.0f * dock.x, 1, 2.0f * dock.y};
    stage.look(dockWorld + vec3(-40, 30, -40), dockWorld, 4);
    int triangles = 0;
    for (Chunk* chunk : stage.loader->chunksInUse())
        triangles += chunk->object().activeSelf() ? chunk->trianglesShown() : 0;
    EXPECT_EQ(stage.loader->chunksInUse().size(), 64u) << "an 8 x 8 square of chunks at view distance 4";
    EXPECT_LT(triangles, 250000);
    Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/island_dock.png");
    std::printf("dock view: %d draw calls, %zu triangles\n", Renderer::lastFrame().drawCalls,
                Renderer::lastFrame().triangles);
    Environment& air = Environment::current();
    const Environment before = air;
    air.fogStart = 200;
    air.fogEnd = 700;
    air.depthOfField = false;
    stage.camera->farClip = 1200;
    stage.look(dockWorld + vec3(-160, 150, -90), dockWorld + vec3(-100, 0, 0), 8);
    Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/island_above.png");
    air = before;
    std::printf("dock view: %d draw calls, %zu triangles\n", Renderer::lastFrame().drawCalls,
                Renderer::lastFrame().triangles);
}

// The middle of the largest patch of a biome found on a coarse walk over the map, or (-1, -1).
ivec2 heartOf(int biome) {
    const auto& generator = *GenerateMap::instance();
    ivec2 best{-1, -1};
    int bestCount = 0;
    for (int x = 40; x < 960; x += 24)
        for (int y = 40; y < 960; y += 24) {
            int count = 0;
            for (int dx = -12; dx <= 12; dx += 4)
                for (int dy = -12; dy <= 12; dy += 4) count += generator.checkBiomType(x + dx, y + dy) == biome;
            if (count > bestCount) {
                bestCount = count;
                best = {x, y};
            }
        }
    return best;
}

TEST(IslandView, EveryRegionHasAScreenshot) {
    FaultWatch faults;
    ViewStage stage(960, 540);
    ASSERT_TRUE(stage.ok);
    generateIsland(2026);
    struct Place {
        const char* name;
        int biome;
    };
    // The sandy coast is the shell beach; the shore band near the middle has no sand of its own.
    const Place places[] = {{"beach", GenerateMap::ShellSpace},        {"tropics", GenerateMap::Tropical},
                            {"bushland", GenerateMap::Bushland},       {"desert", GenerateMap::Desert},
                            {"cold_forest", GenerateMap::PineForest},  {"plains", GenerateMap::Plains},
                            {"billabong", GenerateMap::BillabongWater}};
    for (const auto& place : places) {
        const ivec2 heart = heartOf(place.biome);
        if (heart.x < 0) continue;
        const vec3 target{2.0f * heart.x, 2, 2.0f * heart.y};
        stage.look(target + vec3(-28, 24, -28), target, 4);
        Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/island_" + place.name + ".png");
        std::printf("%s: %d draw calls, %zu triangles\n", place.name, Renderer::lastFrame().drawCalls,
                    Renderer::lastFrame().triangles);
    }
}

// The river tile nearest the map's middle: fresh water (not sea or beach ground) with water all round.
ivec2 riverNearTheMiddle() {
    const auto& world = *WorldManager::instance();
    ivec2 best{-1, -1};
    int bestDistance = 1 << 30;
    for (int x = 20; x < 980; x += 2)
        for (int y = 20; y < 980; y += 2) {
            const int ground = world.tileTypeMap(x, y);
            if (!world.waterMap(x, y) || ground == 3 || ground == 41) continue;
            const int distance = (x - 500) * (x - 500) + (y - 500) * (y - 500);
            if (distance < bestDistance && world.waterMap(x + 2, y) && world.waterMap(x, y + 2)) {
                bestDistance = distance;
                best = {x, y};
            }
        }
    return best;
}

TEST(IslandView, ARiverHasAScreenshot) {
    FaultWatch faults;
    ViewStage stage(960, 540);
    ASSERT_TRUE(stage.ok);
    generateIsland(2026);
    const ivec2 river = riverNearTheMiddle();
    ASSERT_GE(river.x, 0) << "the island has a river";
    const vec3 target{2.0f * river.x, 1, 2.0f * river.y};
    stage.look(target + vec3(-24, 20, -24), target, 4);
    Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/island_river.png");
}

// Resident memory of this process in kilobytes.
long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(IslandView, FlyingAcrossTheIslandAndOffItsEdgeKeepsThePoolLevel) {
    // The loader follows the viewer by itself, one chunk a frame; views far behind are reused.
    FaultWatch faults;
    ViewStage stage(160, 90);
    ASSERT_TRUE(stage.ok);
    generateIsland(404);
    Object& viewer = stage.camera->object();
    viewer.setPosition({1000, 60, 1000});
    std::size_t poolAfterFirstSquare = 0;
    long memoryAfterFirstSquare = 0;
    for (int frame = 0; frame < 600; ++frame) {
        // Three chunks a second east, past the map's edge at x = 2000 and on over open sea.
        viewer.setPosition(viewer.position() + vec3(frame < 60 ? 0.0f : 2.2f, 0, 0));
        Engine::frame(1.0f / 60);
        if (frame == 300) {
            poolAfterFirstSquare = stage.loader->chunksInUse().size();
            memoryAfterFirstSquare = residentKilobytes();
        }
    }
    // Views, meshes and colliders are reused: the second half of the flight may not keep growing.
    EXPECT_LT(residentKilobytes() - memoryAfterFirstSquare, 48 * 1024) << "memory stays level in flight";
    EXPECT_GT(viewer.position().x, 2000.0f) << "the flight ends over open sea";
    EXPECT_GE(poolAfterFirstSquare, 50u);
    EXPECT_LE(stage.loader->chunksInUse().size(), 100u) << "chunk views are reused, not created without end";
    EXPECT_LE(stage.loader->chunksInUse().size(), poolAfterFirstSquare + 16) << "the pool stays level in flight";
    int shown = 0, sea = 0;
    for (Chunk* chunk : stage.loader->chunksInUse())
        if (chunk->object().activeSelf()) {
            ++shown;
            sea += chunk->showsOpenSea();
        }
    EXPECT_LE(shown, 100);
    EXPECT_GT(sea, 0) << "views beyond the edge show open sea";
}

TEST(IslandView, OpenSeaChunksOffTheMapHoldOceanFloor) {
    FaultWatch faults;
    ensureIslandManagers();
    Object* holder = Scene::current().create("Sea chunk");
    Chunk* chunk = holder->add<Chunk>();
    chunk->setChunkAndRefresh(-10, 0, true);
    EXPECT_TRUE(chunk->showsOpenSea());
    for (const TerrainTile& tile : chunk->tiles) {
        EXPECT_EQ(tile.showingHeight, -2);
        EXPECT_TRUE(tile.showingWater);
    }
    // Re-aimed at a chunk on the map, it forgets the sea and chooses every tile afresh.
    generateIsland(5);
    chunk->setChunkAndRefresh(500, 500, false);
    EXPECT_FALSE(chunk->showsOpenSea());
    EXPECT_EQ(chunk->tiles[0].showingHeight, WorldManager::instance()->heightMap(500, 500));
    holder->destroy();
}

// A little homestead laid out on flat land: a fence run across a chunk edge, a ladder up a cut step,
// and a felled oak caught mid-fall, kept as a screenshot to look at.
TEST(IslandView, ALadderAFenceAcrossAChunkEdgeAndAFallingTrunkHaveAScreenshot) {
    FaultWatch faults;
    ViewStage stage(960, 540);
    ASSERT_TRUE(stage.ok);
    generateIsland(2026);
    auto& world = *WorldManager::instance();
    // A flat grass yard whose west part crosses the chunk edge at x = 500, and a step of three at its back.
    constexpr int x0 = 494, y0 = 494;
    for (int y = y0; y < y0 + 12; ++y)
        for (int x = x0; x < x0 + 12; ++x) {
            world.heightMap(x, y) = y >= y0 + 8 ? 4 : 1;
            world.waterMap(x, y) = false;
            world.tileTypeMap(x, y) = 1;
            world.onTileMap(x, y) = -1;
        }
    const int fence = ObjectTables::objectId("gardenFence"), ladder = ObjectTables::objectId("cliffLadder");
    const int oak = ObjectTables::objectId("fenOak");
    for (int x = x0 + 1; x < x0 + 10; ++x) world.onTileMap(x, y0 + 2) = fence;
    world.onTileMap(x0 + 1, y0 + 3) = fence;
    world.onTileMap(x0 + 7, y0 + 7) = ladder;
    world.rotationMap(x0 + 7, y0 + 7) = 1;
    if (!Scene::current().findTemplate("fallingTrunk")) {
        auto* trunk = Scene::current().createTemplate("fallingTrunk")->add<FallingTrunk>();
        trunk->restSeconds = 5;
    }
    const vec3 yard{2.0f * (x0 + 6), 1, 2.0f * (y0 + 5)};
    stage.look(yard + vec3(-10, 12, -22), yard + vec3(0, 0, 4), 3);
    Object* felled = world.spawnTileObjectDrop(oak, x0 + 3, y0 + 5, 3);
    ASSERT_TRUE(felled);
    for (int i = 0; i < 45; ++i) Engine::frame(1.0f / 60);
    Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/island_homestead.png");
    for (int i = 0; i < 45; ++i) Engine::frame(1.0f / 60);
    EXPECT_TRUE(felled->get<FallingTrunk>()->landed());
    Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/island_felled.png");
    felled->destroy();
    Engine::frame(1.0f / 60);
}

} // namespace
} // namespace fm::test
