// The host's own player eats and watches the buff wear off, is refused a fourth food, then faints. Each step goes
// through real input where a player would act; harm is set directly, since what hurts the player is not this scenario's
// concern.
#include "../player/PlayerStage.h"
#include "../reshape/ReshapeStage.h"

#include "animals/combat/Damageable.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/status/StatusManager.h"
#include "support/FaultWatch.h"
#include "ui/notifications/NotificationManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(Condition, EatWatchTheBuffEndBeRefusedWhenFullAndFaint) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(10);
    Game& game = stage.game();
    const Frame frame = [&] { game.stepUnseen(); };
    StatusManager& status = *StatusManager::manage;
    CharMovement& player = stage.player();
    ASSERT_TRUE(status.connectedDamge);
    EXPECT_EQ(status.health(), 50);
    EXPECT_EQ(status.stamina, 500);
    game.step(30);
    game.screenshot("condition_hud");

    // Exhaustion: the first drain that empties the bar only uses up a grace; the second exhausts the
    // player, every peer sees 0, and it lasts until the bar is full again.
    status.changeStamina(-status.stamina);
    game.stepUnseen(2);
    EXPECT_FALSE(status.staminaPunishment);
    EXPECT_TRUE(game.waitForUnseen([&] { return status.stamina > 5; }, 300));
    status.changeStamina(-status.stamina);
    game.stepUnseen(2);
    EXPECT_TRUE(status.staminaPunishment);
    EXPECT_FALSE(status.CanSwingWithStamina());
    // The tired walk and the shared 0 follow at the first stamina change after the pause.
    EXPECT_TRUE(game.waitForUnseen([&] { return status.tired; }, 400));
    EXPECT_EQ(player.stamina.get(), 0);
    game.step(20);
    game.screenshot("condition_tired");
    status.changeStamina(status.staminaMax);
    game.stepUnseen(2);
    EXPECT_FALSE(status.staminaPunishment);
    EXPECT_EQ(player.stamina.get(), 501);

    // Eat: a fizz goes into the first slot and brings its speed buff, pushed to the player's run.
    holdItem("zippyFizz", 5);
    EXPECT_TRUE(swingUntil(
        frame, [&] { return status.currentFullness == 1; }, 600));
    EXPECT_EQ(heldStack(), 4);
    EXPECT_EQ(status.getBuffLevel(BuffType::speedBuff), 1);
    EXPECT_FLOAT_EQ(player.runBuff, 0.5f);
    EXPECT_GT(status.staminaRegenFromFood, 0);
    game.step(30);
    game.screenshot("condition_buff");

    // Three fill the stomach; the fourth is refused with a word of why, and nothing is eaten.
    EXPECT_TRUE(swingUntil(
        frame, [&] { return status.currentFullness == 3; }, 900));
    const int left = heldStack();
    auto* popUp = NotificationManager::manage->pocketsFull.get();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(swingUntil(
        frame, [&] { return popUp->shown(); }, 400));
    EXPECT_EQ(popUp->promptText->text, "Too full");
    EXPECT_EQ(heldStack(), left);
    EXPECT_EQ(status.currentFullness, 3);
    game.step(10);
    game.screenshot("condition_too_full");

    // The buff ends with the first fizz, half a minute after it was eaten, and takes the run bonus along.
    EXPECT_TRUE(game.waitForUnseen([&] { return status.getBuffLevel(BuffType::speedBuff) == 0; }, 60 * 60));
    EXPECT_FLOAT_EQ(player.runBuff, 0);
    EXPECT_TRUE(game.waitForUnseen([&] { return status.currentFullness == 0; }, 600));

    // Faint: the food and buffs go, the hands empty, the revive window opens and the body shows its box.
    holdItem("zippyFizz", 1);
    EXPECT_TRUE(swingUntil(
        frame, [&] { return status.currentFullness == 1; }, 600));
    Inventory::instance()->wallet = 1999;
    status.connectedDamge->health = 0;
    EXPECT_TRUE(game.waitFor([&] { return status.dead; }, 30));
    EXPECT_LT(status.stamina, 1.0f);
    EXPECT_EQ(status.currentFullness, 0);
    EXPECT_EQ(status.getBuffLevel(BuffType::speedBuff), 0);
    game.step(40);
    // Stamina comes back as usual while the player lies there.
    EXPECT_GT(status.stamina, 1.0f);
    EXPECT_TRUE(status.reviveWindow->activeInHierarchy());
    EXPECT_TRUE(player.reviveBox->activeSelf());
    EXPECT_FALSE(Inventory::instance()->CanMoveCharacter());
    game.screenshot("condition_fainted");
}

} // namespace
} // namespace fm::test
