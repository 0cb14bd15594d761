// Pictures of the status display in play, on every screen shape the head-up display is checked at:
// part-full health and stamina bars, three foods in their slots, the food figures and a few buffs,
// one at level two. Every element stays inside the window. Written under build/shots/.
#include "../player/PlayerStage.h"

#include "animals/combat/Damageable.h"
#include "engine/ui/Canvas.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/status/CharStatusEffects.h"
#include "player/status/StatusManager.h"
#include "save/SaveRecords.h"
#include "support/FaultWatch.h"
#include "support/ScreenFit.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// Only what the status windows show must fit; they hold no buttons to touch.
constexpr FitRules kStatusFit{.activeOnly = true, .skipEmpty = true, .touchSizedButtons = false};

TEST(ConditionShots, TheStatusBarsFoodAndBuffsOnEveryShape) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(10);
    Game& game = stage.game();
    StatusManager& status = *StatusManager::manage;
    const Inventory& pockets = *Inventory::instance();
    for (const char* key : {"heartyHotpot", "berryFizz", "fenFlapjack"})
        status.EatFoodAndAddStatus(*pockets.item(pockets.idOfKey(key)));
    status.addBuff(BuffType::sleepless, 95, 1);
    status.connectedDamge->health = 32;
    status.changeStamina(-330);
    game.step(90);
    EXPECT_EQ(status.maxHealth(), 60);
    EXPECT_EQ(status.staminaMax, 550);
    Object* window = game.find("Status");
    ASSERT_NE(window, nullptr);
    struct Shape {
        const char* name;
        glm::vec2 size;
    };
    for (const Shape shape : {Shape{"16x9", {1280, 720}}, Shape{"20x9", {1280, 576}}, Shape{"4x3", {960, 720}}}) {
        Canvas::overrideScreenSize(shape.size);
        game.step(10);
        expectInside(*window, shape.size, shape.name, kStatusFit);
        game.screenshot(std::string("condition_status_") + shape.name);
    }
    Canvas::overrideScreenSize({0, 0});

    // The player record keeps the widened stomach (never past two) and not the condition of the moment.
    status.snagsEaten = 1;
    PlayerInv record;
    record.SaveInv();
    EXPECT_EQ(record.snagsEaten, 1);
    EXPECT_EQ(record.health, 32);
    record.snagsEaten = 9;
    record.stamina = 3;
    record.LoadInv();
    EXPECT_EQ(status.snagsEaten, 2);
    EXPECT_EQ(status.fullnessCapacity(), 5);
    EXPECT_GT(status.stamina, 3);

    // A weaker food over a stronger buff keeps what the buff pushes at the stronger level.
    status.addBuff(BuffType::speedBuff, 60, 2);
    status.addBuff(BuffType::speedBuff, 10, 1);
    EXPECT_EQ(status.getBuffLevel(BuffType::speedBuff), 2);
    EXPECT_FLOAT_EQ(stage.player().runBuff, 1.0f);

    // Drops fall for twelve dry half-second steps after the player was last wet, counted from becoming wet.
    auto& effects = *stage.player().get<CharStatusEffects>();
    effects.wetStep(true);
    EXPECT_TRUE(effects.IsWet.get());
    for (int step = 1; step <= 11; ++step) effects.wetStep(false);
    EXPECT_TRUE(effects.IsWet.get());
    effects.wetStep(true);
    effects.wetStep(false);
    EXPECT_FALSE(effects.IsWet.get());
}

} // namespace
} // namespace fm::test
