// Swimming and diving in the sea by the dock: a swimmer floats at the surface and moves at the
// swimming pace, Other dives, a diver sinks to the seabed and no further, and holding Jump brings
// the diver back up to swim on the surface.
#include "PlayerStage.h"
#include "engine/physics/Collider.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// A sea tile at least `depth` deep with open water all round it.
ivec2 openSeaNear(ivec2 from, int depth) {
    const WorldManager& world = *WorldManager::instance();
    return PlayerStage::nearestTile(
        from, 4, [&](ivec2 n, ivec2) { return world.waterMap(n.x, n.y) && world.heightMap(n.x, n.y) <= -depth; });
}

TEST(PlayerWater, SwimDiveSinkAndSurface) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    CharMovement& player = stage.player();
    Game& game = stage.game();
    const ivec2 sea = openSeaNear(WorldManager::tileOf(player.object().position()), 3);
    ASSERT_TRUE(stage.placeOnTile(sea));
    const float seabed = static_cast<float>(WorldManager::instance()->heightMap(sea.x, sea.y));

    // Afloat: at the surface, swimming, and moving at about 3 units a second once settled.
    EXPECT_TRUE(player.swimming);
    EXPECT_FALSE(player.underWater);
    EXPECT_NEAR(player.object().position().y, 1.0f, 0.15f);
    game.hold("<Keyboard>/w", true);
    game.step(60);
    const vec3 before = player.object().position();
    game.step(120);
    const vec3 after = player.object().position();
    game.hold("<Keyboard>/w", false);
    const float pace = glm::length(vec2(after.x - before.x, after.z - before.z)) / 2.0f;
    EXPECT_NEAR(pace, 3.0f, 0.6f);
    EXPECT_NEAR(after.y, 1.0f, 0.15f) << "a swimmer stays at the surface";
    EXPECT_TRUE(player.swimming);

    // Other dives: the body's collider goes off and the diver sinks, stopping at the seabed.
    game.press("e");
    EXPECT_TRUE(player.underWater);
    EXPECT_FALSE(player.col->enabled());
    game.step(60 * 8);
    EXPECT_LT(player.object().position().y, 0.0f);
    EXPECT_GE(player.object().position().y, seabed - 0.6f) << "a diver never sinks through the seabed";

    // Holding Jump raises the diver, who surfaces and swims again.
    game.press("space", 60 * 4);
    game.step(30);
    EXPECT_FALSE(player.underWater);
    EXPECT_TRUE(player.col->enabled());
    game.step(60);
    EXPECT_NEAR(player.object().position().y, 1.0f, 0.2f);
    EXPECT_TRUE(player.swimming);
}

TEST(PlayerWater, AHelmetedDiverWalksTheSeabed) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    CharMovement& player = stage.player();
    Game& game = stage.game();
    const int helmet = Inventory::instance()->idOfKey("divingHelmet");
    ASSERT_GE(helmet, 0) << "the catalogue has the diving helmet";
    EXPECT_EQ(player.divingHelmet, helmet) << "the player finds the helmet by its key";
    const ivec2 sea = openSeaNear(WorldManager::tileOf(player.object().position()), 3);
    ASSERT_TRUE(stage.placeOnTile(sea));
    const float seabed = static_cast<float>(WorldManager::instance()->heightMap(sea.x, sea.y));
    player.myEquip->CmdChangeHeadId(helmet);
    game.step(2);
    ASSERT_TRUE(player.wearingDivingHelmet());

    // Diving with the helmet: the diver sinks onto the seabed and stays there, not swimming.
    game.press("e");
    EXPECT_TRUE(player.underWater);
    game.step(60 * 5);
    EXPECT_FALSE(player.swimming) << "a helmeted diver walks, not swims";
    EXPECT_LT(player.object().position().y, seabed + 0.6f) << "the diver stands on the bottom";
    EXPECT_GE(player.object().position().y, seabed - 0.6f);

    // Walking along the bottom: it moves, under water still.
    const vec3 before = player.object().position();
    game.hold("<Keyboard>/w", true);
    game.step(60);
    game.hold("<Keyboard>/w", false);
    const vec3 after = player.object().position();
    EXPECT_GT(glm::length(vec2(after.x - before.x, after.z - before.z)), 1.0f);
    EXPECT_TRUE(player.underWater || player.object().position().y > 0.0f) << "it left the water only by the shore";
}

} // namespace
} // namespace fm::test
