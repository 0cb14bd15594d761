// Where drops may come to rest, how like drops on a tile join, and what the save keeps.
#include "ItemsFixture.h"
#include "engine/assets/Json.h"
#include "engine/math/Random.h"
#include "items/drops/DropSaves.h"
#include "items/drops/DroppedItem.h"

#include <climits>

namespace fm::test {
namespace {

// Each test starts from a map with no objects on it, then puts down only the blocks and drops it
// needs.
class DropsTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        world->onTileMap.fill(-1);
        rock = WorldManager::instance()->settingsOf(38) ? 38 : -1;
        // The blocked-tile test depends on this: if the object could be walked on, block() would
        // leave every tile open to drops and the search would have nothing to get round.
        ASSERT_FALSE(world->settingsOf(rock)->walkable);
    }
    /// A drop lying on a tile, made without the network as the host's list holds it.
    DroppedItem& lying(const char* key, int amount, ivec2 tile) {
        // Tiles are two units apart, so tile (10, 10) lies at (20, 0, 20). The drop is also pushed
        // into itemsOnGround by hand, because joining and saving are tested on drops held there.
        Object* o = Scene::current().create("Drop");
        auto* drop = o->add<DroppedItem>();
        o->setPosition({tile.x * 2.0f, 0, tile.y * 2.0f});
        drop->myItemId = id(key);
        drop->stackAmount = amount;
        drop->desiredPos = o->position();
        world->itemsOnGround.push_back(drop);
        return *drop;
    }
    // Both corners are included: {199, 199} to {201, 201} blocks nine tiles.
    void block(ivec2 from, ivec2 to) {
        for (int x = from.x; x <= to.x; ++x)
            for (int y = from.y; y <= to.y; ++y) world->onTileMap(x, y) = rock;
    }
    int rock = -1;
};

TEST_F(DropsTest, ARestingPlaceIsNeverInsideAnObject) {
    const vec3 at(400, 3, 400);
    EXPECT_EQ(world->moveDropPosToSafeOutside(at, false), vec3(400, 0, 400)) << "a free tile keeps its point";
    // World point 400 is tile 200. The raised ground and the rocks now cover the very tile that
    // was free a moment ago.
    world->heightMap(200, 200) = 4;
    block({199, 199}, {201, 201});
    // Seeding fixes any random choice made during the search, so a run can be repeated.
    Random::seed(9);
    const vec3 moved = world->moveDropPosToSafeOutside(at, false);
    EXPECT_TRUE(world->spaceCanBeDroppedOn(moved));
    // The rocks end at tile 201, so the nearest free tile is 202, at 404. That is 4 units away,
    // and the limit leaves half a unit to spare.
    EXPECT_LE(glm::distance(vec2(moved.x, moved.z), vec2(400, 400)), 4.5f) << "the nearest free tile, past the rocks";
    // Walled in for eight tiles round: still a free spot near the wall, on the map.
    block({190, 190}, {210, 210});
    const vec3 far = world->moveDropPosToSafeOutside(at, false);
    EXPECT_TRUE(world->spaceCanBeDroppedOn(far));
    EXPECT_TRUE(WorldManager::isPositionOnMap(far));
}

TEST_F(DropsTest, HeightsComeFromTheGroundADeckOrTheEdgeOfTheMap) {
    // Point (100, 120) is tile (50, 60). The 9 passed as height is ignored: the result is the
    // ground's 3.
    world->heightMap(50, 60) = 3;
    EXPECT_EQ(world->moveDropPosToSafeOutside({100, 9, 120}, false).y, 3);
    world->onTileMap(50, 60) = 15;
    world->onTileStatusMap(50, 60) = 6;
    ASSERT_TRUE(world->settingsOf(15)->walkable);
    EXPECT_EQ(world->moveDropPosToSafeOutside({100, 9, 120}, false).y, 6) << "a deck's status is its height";
    // Off the map there is no tile to read, so x and z stay as given and the height becomes -2
    // whatever came in.
    EXPECT_EQ(world->moveDropPosToSafeOutside({-30, 5, 40}, false), vec3(-30, -2, 40)) << "off the map";
}

TEST_F(DropsTest, LikeStackableDropsOnATileJoinWithoutEverWrapping) {
    DroppedItem& pebbles = lying("pebble", 4, {10, 10});
    // The axe shares the pebbles' tile, so a join has to match the item as well as the place.
    lying("roughAxe", 30, {10, 10});
    EXPECT_TRUE(world->tryAndStackItem(id("pebble"), 3, 10, 10, nullptr));
    EXPECT_EQ(pebbles.stackAmount.get(), 7);
    EXPECT_FALSE(world->tryAndStackItem(id("pebble"), 3, 11, 10, nullptr)) << "another tile";
    EXPECT_FALSE(world->tryAndStackItem(id("roughAxe"), 30, 10, 10, nullptr)) << "tools never join";
    EXPECT_EQ(world->dropToStackOnto(id("pebble"), 10, 10, nullptr), &pebbles);
    // Adding 100 here would overflow an int. The total stops at INT_MAX and the call still reports
    // a join.
    pebbles.stackAmount = INT_MAX - 2;
    EXPECT_TRUE(world->tryAndStackItem(id("pebble"), 100, 10, 10, nullptr));
    EXPECT_EQ(pebbles.stackAmount.get(), INT_MAX);
    // Once a drop is marked as picked up it must take no more, or the added items would go with a
    // stack that has already been given away.
    pebbles.pickedUp = true;
    EXPECT_FALSE(world->tryAndStackItem(id("pebble"), 1, 10, 10, nullptr)) << "a drop already handed out";
}

TEST_F(DropsTest, OnlyMarkedDropsAreSavedAndABrokenRecordIsRefusedWhole) {
    DroppedItem& axe = lying("roughAxe", 30, {12, 14});
    DroppedItem& pebbles = lying("pebble", 2, {12, 15});
    EXPECT_TRUE(axe.saveDrop) << "tools are kept";
    EXPECT_FALSE(pebbles.saveDrop);
    // Saved positions are whole numbers cut towards zero: 24.7 gives 24, 1.9 gives 1 and -0.5
    // gives 0, where rounding down would give -1.
    axe.desiredPos = vec3(24.7f, 1.9f, -0.5f);
    DropSaves saves;
    saves.saveDrops();
    ASSERT_EQ(saves.savedDrops.size(), 1u);
    EXPECT_EQ(saves.savedDrops[0].itemId, id("roughAxe"));
    // For a tool, stackId carries the fuel left in it, here the 30 it was laid down with.
    EXPECT_EQ(saves.savedDrops[0].stackId, 30);
    EXPECT_EQ(saves.savedDrops[0].desiredPos, (std::vector<std::int32_t>{24, 1, 0}));
    EXPECT_NO_THROW(saves.check("test"));
    // A worn-out tool lies there with nothing left in it, and comes back so.
    DropSaves wornOut = saves;
    // Zero is valid for a tool but not for a pebble, as the "no amount" case below shows. The two
    // -1 values mean the drop is in no house.
    wornOut.savedDrops.push_back({id("roughAxe"), 0, {0, 0, 0}, -1, -1});
    EXPECT_NO_THROW(wornOut.check("test"));
    struct Case {
        const char* what;
        DropToSave drop;
    } cases[] = {
        {"unknown item", {9999, 1, {0, 0, 0}, -1, -1}},
        {"no amount", {id("pebble"), 0, {0, 0, 0}, -1, -1}},
        {"a tool below empty", {id("roughAxe"), -1, {0, 0, 0}, -1, -1}},
        {"short position", {id("pebble"), 1, {0, 0}, -1, -1}},
        {"house off the map", {id("pebble"), 1, {0, 0, 0}, 1000, 3}},
    };
    for (const Case& c : cases) {
        // Each case starts again from the list that passed, so the one added record is the only
        // reason for check() to throw.
        DropSaves broken = saves;
        broken.savedDrops.push_back(c.drop);
        EXPECT_THROW(broken.check("test"), DataError) << c.what;
    }
}

TEST_F(DropsTest, DeedsNeverGoDownAndFishOnlyOverWater) {
    const vec3 land(300, 1, 300);
    EXPECT_TRUE(world->checkIfDropCanFitOnGround(id("pebble"), 5, land, nullptr));
    EXPECT_FALSE(world->checkIfDropCanFitOnGround(id("moonTrout"), 1, land, nullptr));
    // Point 300 is tile 150. Only the water under it changes between the two trout checks, so the
    // water alone turns the refusal into a yes.
    world->waterMap(150, 150) = true;
    EXPECT_TRUE(world->checkIfDropCanFitOnGround(id("moonTrout"), 1, land, nullptr));
    // The whole catalogue is walked, so a deed added later is covered too. isRealItem() comes
    // first because item(i) is dereferenced straight after it.
    for (int i = 0; i < static_cast<int>(inventory->allItems.size()); ++i)
        if (inventory->isRealItem(i) && inventory->item(i)->isDeed) {
            EXPECT_FALSE(world->checkIfDropCanFitOnGround(i, 1, land, nullptr));
        }
}

} // namespace
} // namespace fm::test
