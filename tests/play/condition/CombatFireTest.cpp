// A burning player on the shore walks into the sea by real input and is put out: the burn's points
// show as floating numbers, the water ends it at once with the hiss and a puff of smoke, and health
// stops falling.
#include "CombatStage.h"

#include "../player/PlayerStage.h"
#include "animals/combat/DamageNumberPop.h"
#include "animals/combat/Damageable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::test {

namespace {

TEST(CombatFire, ABurningPlayerWadesIntoTheSeaAndIsPutOut) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld();
    CharMovement& player = stage.player();
    Game& game = stage.game();
    Damageable& health = *player.get<Damageable>();
    const ivec2 shore = shoreFacingEast(WorldManager::tileOf(player.object().position()));
    ASSERT_TRUE(stage.placeOnTile(shore));
    game.step(30);
    ASSERT_GT(health.health.get(), 20);

    // Alight on dry land: a point at once and a point every half second, each shown as a number.
    const int before = health.health.get();
    health.setOnFire();
    game.step(70);
    EXPECT_TRUE(health.onFire.get());
    EXPECT_EQ(health.health.get(), before - 3);
    const auto pops = Scene::current().findObjectsOfType<DamageNumberPop>();
    ASSERT_FALSE(pops.empty()) << "the points float up";
    ASSERT_TRUE(pops.back()->damageText);
    EXPECT_EQ(pops.back()->damageText->text, "1");
    const WorldLabel* label = pops.back()->damageText->getInParents<WorldLabel>();
    EXPECT_TRUE(label && label->showing()) << "on screen over the player";
    game.screenshot("combat_burning");

    // Into the sea: out at once.
    const std::string key = keyToward(vec3(1, 0, 0));
    game.hold(key, true);
    const bool doused = game.waitFor([&] { return !health.onFire.get(); }, 300);
    game.hold(key, false);
    ASSERT_TRUE(doused) << "still burning at " << player.object().position().x << ", " << player.object().position().y;
    EXPECT_GT(player.object().position().x, shore.x * 2.0f + 1) << "put out in the water, not on the shore";
    const int left = health.health.get();
    EXPECT_GT(left, before - 10) << "well before the ten seconds ran out";
    game.step(10);
    game.screenshot("combat_doused");
    game.step(120);
    EXPECT_EQ(health.health.get(), left) << "no more burning once doused";
}

} // namespace
} // namespace fm::test
