// The generated mine, underground forest and visiting island seen through the normal chunk view: the
// world is pointed at each stored level as a client's arrival does, the chunk loader fills the square
// around the viewer, and the pictures are kept in build/shots/level_*.png for people to look at.
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "generation/visit/GenerateVisitingIsland.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fm::test {
namespace {

// One instance spans a whole test: the constructor brings the engine and scene up, the destructor
// takes them down again. The result of Engine::init is only kept in `ok`, so the test has to check
// it before using anything else.
struct LevelView {
    LevelView() {
        EngineConfig config;
        config.width = 960;
        config.height = 540;
        ok = Engine::init(config);
        Object* root = Scene::current().create("Managers");
        world = root->add<WorldManager>();
        storer = root->add<MapStorer>();
        mine = root->add<GenerateUndergroundMap>();
        visit = root->add<GenerateVisitingIsland>();
        auto* sun = Scene::current().create("Sun")->add<Light>();
        sun->kind = LightKind::Sun;
        sun->object().setEulerAngles({55, 35, 0});
        camera = Scene::current().create("Camera")->add<Camera>();
        loader = camera->object().add<ChunkLoader>();
        Engine::frame(1.0f / 60);
        // Copying the world's grids gives the snapshots their size; the contents are then
        // overwritten with -1 for no object and rotation 1. The world's own grids are left alone
        // here.
        island = world->onTileMap;
        islandTurns = world->rotationMap;
        island.fill(-1);
        islandTurns.fill(1);
        std::filesystem::create_directories(std::string(FENMOOR_SOURCE_DIR) + "/build/shots");
    }
    ~LevelView() {
        camera->object().destroy();
        // The chunks are objects of their own, so they are destroyed one by one through the
        // loader's list, and a frame runs before the scene is cleared.
        for (Chunk* chunk : loader->chunksInUse()) chunk->object().destroy();
        Engine::frame(1.0f / 60);
        Scene::current().clear();
        Engine::shutdown();
    }
    /// The island's grids again, so the next generation reads its entrance marks.
    void backOnTheIsland() {
        // These are copies, so the snapshots can be restored any number of times. Only the object
        // and rotation layers are put back.
        world->onTileMap = island;
        world->rotationMap = islandTurns;
    }
    /// The middle of the first patch of `ground` found on a coarse walk, or the map's centre.
    ivec2 find(int ground) const {
        // Both the tile and the one six further on each axis must carry the ground, which passes
        // over most lone tiles. A hit at (150, 150) returns (156, 156), itself a tile of that
        // ground.
        for (int x = 120; x < 880; x += 3)
            for (int y = 120; y < 880; y += 3)
                if (world->tileTypeMap(x, y) == ground && world->tileTypeMap(x + 6, y + 6) == ground)
                    return {x + 6, y + 6};
        return {500, 500};
    }
    void shoot(ivec2 tile, vec3 offset, const std::string& name) {
        // A tile is two world units wide, so tile (500, 500) is looked at in (1000, 1, 1000), and
        // an offset of (-22, 30, -22) puts the camera at (978, 31, 978).
        const vec3 at{2.0f * tile.x, 1, 2.0f * tile.y};
        camera->object().setPosition(at + offset);
        camera->object().lookAt(at);
        // The camera must already stand at the new spot, because the loader sits on its object and
        // fills the square around it.
        loader->chunkViewDistance = 3;
        loader->resetChunksViewing();
        showChunksNow();
        Engine::frame(1.0f / 60);
        Engine::frame(1.0f / 60);
        Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/level_" + name + ".png");
    }

    bool ok = false;
    WorldManager* world = nullptr;
    MapStorer* storer = nullptr;
    GenerateUndergroundMap* mine = nullptr;
    GenerateVisitingIsland* visit = nullptr;
    Camera* camera = nullptr;
    ChunkLoader* loader = nullptr;
    Grid<std::int32_t> island, islandTurns;
};

TEST(LevelView, MineDungeonForestAndVisitingIsland) {
    // Declared before the view so that it is destroyed after it and still exists while the engine
    // shuts down.
    FaultWatch faults;
    LevelView view;
    ASSERT_TRUE(view.ok);
    const vec3 above{-22, 30, -22};

    view.island(500, 500) = GenerateUndergroundMap::kIslandEntrance;
    view.mine->generateNow(2026, 0);
    // This has to come before any call of find(), which searches the world's ground layer and not
    // the stored level.
    view.storer->getStoredMineMapForConnect();
    view.shoot({500, 500}, above, "mine_lift");
    view.shoot(view.find(GenerateUndergroundMap::kStoneFloor), above, "mine_dungeon");
    view.shoot(view.find(GenerateUndergroundMap::kWoodFloor), above, "mine_woodpath");

    view.backOnTheIsland();
    view.mine->generateNow(2026, 1);
    view.storer->getStoredMineMapForConnect();
    view.shoot(view.find(GenerateUndergroundMap::kRootFloor), above, "forest_dungeon");
    view.shoot({300, 300}, above, "forest_cave");

    view.backOnTheIsland();
    view.island(500, 500) = GenerateVisitingIsland::kDeparture;
    view.visit->generateNow(2026);
    view.storer->getStoredOffIslandMapForConnect();
    view.shoot({500, 500}, vec3(-30, 40, -30), "visit_landing");
    const vec2 idol = view.visit->sharkStatueLocations.empty() ? vec2(500, 500) : view.visit->sharkStatueLocations[0];
    view.shoot({static_cast<int>(idol.x), static_cast<int>(idol.y)}, above, "visit_idol");
    // The pictures are not compared with anything; the checks are that the engine started and that
    // chunks are in use at the end.
    EXPECT_FALSE(view.loader->chunksInUse().empty());
}

} // namespace
} // namespace fm::test
