// A carry crate takes blows like anything that can be hurt: the player clubs one lying on the ground
// until it breaks, and it goes, leaving its loot where it stood.
#include "CreatureStage.h"

#include "../reshape/ReshapeStage.h"
#include "animals/combat/Damageable.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

int dropsNear(vec3 at, float reach) {
    int n = 0;
    for (const Ref<DroppedItem>& d : WorldManager::instance()->itemsOnGround)
        if (d && glm::distance(vec2(d->object().position().x, d->object().position().z), vec2(at.x, at.z)) < reach) ++n;
    return n;
}

TEST(CrateBreak, AClubbedCrateBreaksAndLeavesItsLootWhereItStood) {
    FaultWatch faults;
    PlayerStage stage(2026, false);
    ASSERT_TRUE(stage.ready());
    shareAlone(stage);
    Game& game = stage.game();
    const Frame frame = [&] { game.step(1); };
    const ivec2 tile = grassWithRoomWest(WorldManager::tileOf(stage.player().object().position()) + ivec2(5, 0));
    ASSERT_NE(tile, ivec2(-1));
    const vec3 at(2.0f * tile.x, 0, 2.0f * tile.y);
    PickUpAndCarry* crate = NetworkMapSharer::Instance->spawnACarryable(0, at);
    ASSERT_TRUE(crate);
    Damageable* health = crate->get<Damageable>();
    ASSERT_TRUE(health);
    Ref<PickUpAndCarry> alive(crate);
    game.step(5);
    const vec3 stood = crate->object().position();
    const int before = dropsNear(stood, 3);

    holdItem("woodenClub");
    ASSERT_TRUE(standWestOf(frame, stage.player(), tile));
    int blows = 0;
    while (alive && alive->get<Damageable>()->health.get() > 0 && blows < 40) {
        const int was = alive->get<Damageable>()->health.get();
        ASSERT_TRUE(swingUntil(
            frame, [&] { return !alive || alive->get<Damageable>()->health.get() < was; }, 240))
            << "the club's swing strikes the crate";
        ++blows;
        game.step(30);
    }
    EXPECT_GT(blows, 1) << "a crate takes more than one blow";
    game.step(5);
    EXPECT_FALSE(alive) << "the broken crate is gone";
    // Two drop points and the spill: two or three things, all where the crate stood.
    const int left = dropsNear(stood, 3) - before;
    EXPECT_GE(left, 2);
    EXPECT_LE(left, 3);
}

} // namespace
} // namespace fm::test
