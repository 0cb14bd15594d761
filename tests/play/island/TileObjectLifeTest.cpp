// Things standing on tiles over their life on the island: ladders sized to the step they face, joined
// pieces that follow a neighbour across a chunk edge, the trunk a felled tree leaves, and the quarry
// regrowing richer rock as the host's mining licence rises.
#include "world/WorldFixture.h"

#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/movement/Ladder.h"
#include "world/objects/FallingTrunk.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectConnect.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <set>

namespace fm::test {
namespace {

// Counts only direct children that are switched on. rfind with start position 0 can match nowhere
// but at the front of the name, so a name that merely contains "step" further in is left out.
int stepsShown(const TileObjectView& view) {
    int shown = 0;
    for (const Object* child : view.object().children())
        if (child->name.rfind("step", 0) == 0 && child->activeSelf()) ++shown;
    return shown;
}

// Each case writes the ladder's tile and the tile in front into the grids, then places a view
// there and reads how many steps it shows. The expected count is the front height less the
// ladder's own, held between 3 and 10: 4 - 1 gives 3, 3 - 2 gives 1 and is raised to 3, and 14 - 0
// is cut to 10.
TEST_F(WorldTest, ALadderReachesTheTopOfTheStepItFaces) {
    const int ladder = ObjectTables::objectId("cliffLadder");
    ASSERT_GE(ladder, 0);
    struct Case {
        const char* what;
        ivec2 tile;
        // An expected value of -1 means the placement must leave the ladder at the five steps set
        // beforehand.
        int rotation, ownHeight, frontHeight, expected;
    };
    // The front tile is +y for rotations 0 and 1, +x for 2, -y for 3 and -x for 4.
    const Case cases[] = {
        {"a step of three toward +x", {50, 50}, 2, 1, 4, 3},
        {"a high cliff toward -y", {50, 50}, 3, 0, 7, 7},
        {"a low step still stands three high", {50, 50}, 1, 2, 3, 3},
        {"taller than its steps: all ten", {50, 50}, 4, 0, 14, 10},
        {"facing off the map keeps what it showed", {999, 50}, 2, 0, 9, -1},
        {"an unknown rotation decides nothing", {50, 50}, 6, 0, 9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->heightMap.fill(0);
        world->onTileMap(c.tile.x, c.tile.y) = ladder;
        world->rotationMap(c.tile.x, c.tile.y) = c.rotation;
        world->heightMap(c.tile.x, c.tile.y) = c.ownHeight;
        // Indexed by rotation, so entry 2 is (1, 0) and entry 3 is (0, -1). Rotations 0 and 1
        // share the same front tile.
        static constexpr int fx[5] = {0, 0, 1, 0, -1}, fy[5] = {1, 1, 0, -1, 0};
        // The rotation test has to come first, since rotation 6 would index past the five entries.
        // The map test then skips the case at x 999, whose front tile would be x 1000.
        if (c.rotation <= 4 && WorldManager::isPositionOnMap(c.tile.x + fx[c.rotation], c.tile.y + fy[c.rotation]))
            world->heightMap(c.tile.x + fx[c.rotation], c.tile.y + fy[c.rotation]) = c.frontHeight;
        TileObjectView* view = TileObjectView::take(ladder);
        ASSERT_TRUE(view);
        auto* climb = view->object().get<Ladder>();
        ASSERT_TRUE(climb && climb->ladderCollider) << "the ladder row builds its steps and climbing box";
        EXPECT_EQ(climb->ladderCollider->tag, "Ladder");
        // Five is no other case's expected count, so a ladder that was wrongly left alone, or
        // wrongly resized, shows up in the checks below.
        climb->SetToLevel(5); // what it showed before
        // The grids must be filled in before this call, because the placement is what sizes the
        // ladder from them.
        view->setXAndY(c.tile.x, c.tile.y);
        EXPECT_EQ(stepsShown(*view), c.expected < 0 ? 5 : c.expected);
        // The climbing box is stretched to one unit of y scale per step shown, so what can be
        // climbed matches what is seen.
        EXPECT_FLOAT_EQ(climb->ladderCollider->localScale().y, static_cast<float>(c.expected < 0 ? 5 : c.expected));
        TileObjectView::giveBack(view);
    }
}

// Fences join their neighbours from the grids; a new fence just over a chunk edge must redraw the
// fence it meets in the chunk next door.
TEST_F(WorldTest, AFenceAcrossAChunkEdgeRedrawsItsNeighbourNextDoor) {
    const int fence = ObjectTables::objectId("gardenFence");
    ASSERT_GE(fence, 0);
    world->heightMap.fill(1);
    Object* viewer = Scene::current().create("Viewer");
    // A tile is two world units wide, so tile 205 lies at 410 and the viewer stands in chunk (200,
    // 200), right beside the edge under test.
    viewer->setPosition({2.0f * 205, 10, 2.0f * 205});
    auto* loader = viewer->add<ChunkLoader>();
    Engine::frame(1.0f / 60);
    world->onTileMap(199, 205) = fence; // the last column of chunk (190, 200)
    loader->forceInstantUpdateAtPos();
    // Finds the joined piece for a tile, but only while an active chunk shows that tile; otherwise
    // null. Integer division rounds down to the chunk's origin: x 199 becomes 190 and y 205
    // becomes 200.
    const auto connectAt = [&](int x, int y) -> TileObjectConnect* {
        for (Chunk* chunk : loader->chunksInUse())
            if (chunk->object().activeSelf() && chunk->showingChunkX == x / 10 * 10 &&
                chunk->showingChunkY == y / 10 * 10)
                for (auto* connect : Scene::current().findObjectsOfType<TileObjectConnect>())
                    if (connect->myTileX == x && connect->myTileY == y) return connect;
        return nullptr;
    };
    // This pointer is read again after the refresh, so the last check looks at the piece that was
    // already standing here.
    TileObjectConnect* old = connectAt(199, 205);
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->rightConnect->activeSelf());

    world->onTileMap(200, 205) = fence; // the first column of chunk (200, 200)
    // Only the new fence's tile is named, yet tile 199 belongs to chunk (190, 200). The refresh
    // has to reach over the edge for the old fence to change.
    world->refreshAllChunksInUse(200, 205);
    ASSERT_TRUE(connectAt(200, 205)) << "the new fence is shown in its own chunk";
    EXPECT_TRUE(connectAt(200, 205)->leftConnect->activeSelf());
    EXPECT_TRUE(old->rightConnect->activeSelf()) << "the fence next door reaches across to it";
}

TEST_F(WorldTest, TheLoaderCountsTheWaterAroundTheRigForItsAmbience) {
    // River water in the viewer's chunk, more two chunks east (too far for river sound), and sea
    // water there too (near enough for the sea).
    for (int i = 0; i < 5; ++i) {
        world->waterMap(203 + i, 204) = true;
        world->tileTypeMap(203 + i, 204) = 1;
    }
    for (int i = 0; i < 3; ++i) {
        world->waterMap(223 + i, 204) = true;
        world->tileTypeMap(223 + i, 204) = 1;
        world->waterMap(223 + i, 206) = true;
        world->tileTypeMap(223 + i, 206) = 3;
    }
    // The loader sits on a child of the rig and only the rig is given a position, so the counts
    // depend on where the rig stands.
    Object* rig = Scene::current().create("Rig");
    rig->setPosition({2.0f * 205, 10, 2.0f * 205});
    Object* viewer = Scene::current().create("Viewer", rig);
    auto* loader = viewer->add<ChunkLoader>();
    Engine::frame(1.0f / 60);
    loader->forceInstantUpdateAtPos();
    // The three river tiles at x 223 to 225 lie in chunk (220, 200). Had they been counted, this
    // and the next figure would be 8 instead of 5.
    EXPECT_EQ(loader->riverTilesInCharChunk, 5);
    EXPECT_EQ(loader->waterTilesNearChar, 5);
    EXPECT_EQ(loader->oceanTilesNearChar, 3);
}

TEST_F(WorldTest, AFelledTreeLeavesItsTrunkFallingThenGone) {
    // The template carries the name that the oak's rules give for its drop. Its times are cut to
    // 0.4 seconds in all, so the whole fall fits in a few frames.
    Object* shape = Scene::current().createTemplate("fallingTrunk");
    auto* template_ = shape->add<FallingTrunk>();
    template_->fallSeconds = 0.2f;
    template_->restSeconds = 0.1f;
    template_->sinkSeconds = 0.1f;
    const int oak = ObjectTables::objectId("fenOak");
    ASSERT_GE(oak, 0);
    const TileObjectSettings& rules = world->allObjectSettings[oak];
    ASSERT_EQ(rules.dropsObjectOnDeath, "fallingTrunk");
    world->heightMap(40, 60) = 3;

    Object* trunk = world->spawnTileObjectDrop(oak, 40, 60, 1);
    ASSERT_TRUE(trunk);
    // Tile (40, 60) at height 3 maps to (80, 3, 120): x and y double, while height is taken as it
    // is.
    EXPECT_EQ(trunk->position(), vec3(80, 3, 120));
    EXPECT_NEAR(trunk->localScale().y, TileObjectView::stageScale(rules, 1), 1e-4f)
        << "a young tree falls at its young size";
    EXPECT_FALSE(trunk->children().empty()) << "it shows the tree's own look";
    // The tree's own view stands with the same yaw, drawn from the same tile seed.
    world->onTileMap(40, 60) = oak;
    // The same growth stage that was passed to the drop above, so view and trunk describe the same
    // tree.
    world->onTileStatusMap(40, 60) = 1;
    TileObjectView* view = TileObjectView::take(oak);
    view->setXAndY(40, 60);
    // A quaternion and its negative stand for the same rotation, so the dot product may be 1 or
    // -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(view->object().localRotation(), trunk->localRotation())), 1.0f, 1e-4f);

    auto* falling = trunk->get<FallingTrunk>();
    // The loop stops at the landing. Running all 20 frames would take 0.67 seconds, longer than
    // the trunk's 0.4 second life, and the checks below still need the trunk.
    for (int i = 0; i < 20 && !falling->landed(); ++i) Engine::frame(1.0f / 30);
    EXPECT_TRUE(falling->landed());
    // A y of 0.2 for the turned up axis means a lean of about 78 degrees from upright.
    const vec3 up = trunk->localRotation() * kUp;
    EXPECT_LT(up.y, 0.2f) << "it lies nearly flat";
    for (int i = 0; i < 30; ++i) Engine::frame(1.0f / 30);
    EXPECT_TRUE(Scene::current().findObjectsOfType<FallingTrunk>().empty()) << "it sinks away and goes";

    EXPECT_EQ(world->spawnTileObjectDrop(ObjectTables::objectId("gardenFence"), 40, 60, 0), nullptr)
        << "a fence leaves nothing";
    EXPECT_EQ(world->spawnTileObjectDrop(oak, -3, 60, 0), nullptr) << "nor does a tile off the map";
    EXPECT_EQ(world->spawnTileObjectDrop(9999, 40, 60, 0), nullptr) << "nor an unknown id";
}

TEST_F(WorldTest, TheQuarryRegrowsRicherRockAtHigherMiningLevels) {
    auto* generator = Scene::current().create("Generator")->add<GenerateMap>();
    // Switched off before the first frame, so the island tested is the one generateNow builds from
    // the fixed seed.
    generator->setEnabled(false);
    auto* sharer = Scene::current().create("Sharer")->add<NetworkMapSharer>();
    Engine::frame(1.0f / 60);
    generator->generateNow(11);
    std::vector<ivec2> quarry;
    // Starting at 1 and stepping by 2 means no two collected tiles touch, and the bounds keep all
    // four neighbours of each on the map.
    for (int y = 1; y < WorldManager::mapSize - 1; y += 2)
        for (int x = 1; x < WorldManager::mapSize - 1; x += 2)
            if (generator->checkBiomType(x, y) == 12 && world->tileTypeMap(x, y) == 18) quarry.push_back({x, y});
    ASSERT_GT(quarry.size(), 40u) << "the island has a quarry";
    // Plays eight nights at one licence level and returns the keys of everything found on the
    // quarry tiles, gathered over all the nights so that a rare rock has several chances to
    // appear.
    const auto regrown = [&](int level) {
        sharer->miningLevel = level;
        std::set<std::string> kinds;
        for (int night = 0; night < 8; ++night) {
            // Bare quarry floor, every other tile, so each has four empty neighbours.
            world->onTileMap.fill(-1);
            world->chunkChangedMap.fill(false);
            // This grid is indexed by chunk number and not by chunk origin: tile 199 falls in
            // column 19.
            for (const ivec2 t : quarry) world->chunkChangedMap(t.x / 10, t.y / 10) = true;
            // Both levels use the seeds 500 to 507, so a difference between the two sets comes
            // from the licence and not from the draw.
            world->startRoutine(world->nextDayChanges(false, 500 + night));
            // The changes run as a routine over frames, so the grid is read only after these 40
            // have passed.
            for (int i = 0; i < 40; ++i) Engine::frame(1.0f / 60);
            for (const ivec2 t : quarry)
                if (const int id = world->onTileMap(t.x, t.y); id >= 0) kinds.insert(world->allObjectSettings[id].key);
        }
        return kinds;
    };
    const auto first = regrown(1), top = regrown(3);
    EXPECT_TRUE(first.count("copperNode")) << "the first licence regrows copper";
    EXPECT_FALSE(first.count("goldNode"));
    EXPECT_TRUE(top.count("goldNode")) << "the top licence regrows gold";
    EXPECT_FALSE(top.count("copperNode") || top.count("tinNode")) << "and no longer the poor ores";
}

TEST_F(WorldTest, TheMapCursorNamesRegionsRiversAndMangroves) {
    auto* generator = Scene::current().create("Generator")->add<GenerateMap>();
    generator->setEnabled(false);
    Engine::frame(1.0f / 60);
    generator->generateNow(11);
    // A dry tile of the plains, and the same tile as a river bed and as flooded mangrove mud.
    ivec2 plains{-1, -1};
    // Both loops end at the first match, because plains.x stops being negative. If nothing matches
    // it stays -1 and the assertion below ends the test.
    for (int y = 100; y < 900 && plains.x < 0; y += 7)
        for (int x = 100; x < 900 && plains.x < 0; x += 7)
            if (generator->checkBiomType(x, y) == GenerateMap::Plains && !world->waterMap(x, y)) plains = {x, y};
    ASSERT_GE(plains.x, 0);
    EXPECT_EQ(generator->getBiomeNameUnderMapCursor(plains.x, plains.y), "Plains");
    world->waterMap(plains.x, plains.y) = true;
    world->heightMap(plains.x, plains.y) = -1;
    world->tileTypeMap(plains.x, plains.y) = 2;
    const int region = generator->checkBiomType(plains.x, plains.y);
    // A region whose map name is Billabong is exempt from the river check, so the test does not
    // depend on which region the tile falls in.
    if (GenerateMap::getBiomeNameForMap(region) != "Billabong") {
        EXPECT_EQ(generator->getBiomeNameUnderMapCursor(plains.x, plains.y), "River");
    }
    // The tile is still under water at height -1, so the changed tile type alone turns the answer
    // from River to Mangroves.
    world->tileTypeMap(plains.x, plains.y) = 14;
    EXPECT_EQ(generator->getBiomeNameUnderMapCursor(plains.x, plains.y), "Mangroves");
    EXPECT_EQ(generator->getBiomeNameUnderMapCursor(-1, 40), "???");
    EXPECT_EQ(generator->getBiomeNameUnderMapCursor(40, 1000), "???");
}

} // namespace
} // namespace fm::test
