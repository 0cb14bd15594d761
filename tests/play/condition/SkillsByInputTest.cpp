// Skills in the running game: felling a tree by real input earns foraging experience that waits for
// the night; the end-of-day window shows the day's experience and tally, levels the skill up and
// hands out the recipe the new level teaches, which is then made at a bench. The blueprint screen
// sells recipes for scrolls, tier by tier. Screenshots go to build/shots/.
#include "BenchStage.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/crafting/WorkTable.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/levelup/RecipeUnlockTier.h"
#include "ui/levelup/SkillBox.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace fm::test {
namespace {

using Levels = CharLevelManager;
// Index of one skill in the per-skill arrays currentXp, todaysXp and currentLevels. The skill
// methods take the same number, and tally rows gathered for this skill carry it as pickUpType.
constexpr std::size_t kForaging = 1;

struct SkillsStage : BenchStage {
    using BenchStage::BenchStage;

    /// Runs the end-of-day window as the day change does, confirming each pop-up by the select key;
    /// `whileOpen` looks at it each frame. The saving screen that follows is the day change's to clear.
    void runEndOfDay(const std::function<void()>& whileOpen = {}, bool byTheDayChange = false) {
        // With the flag set, the window is reached through nextDay and may take up to 900 frames
        // to open. Without it, startLevelUpWindow has to open the window at once, because the
        // assertion after this branch does not wait. A failed ASSERT leaves only this helper, so
        // the calling test still goes on to its own checks.
        if (byTheDayChange) {
            WorldManager::instance()->nextDay();
            ASSERT_TRUE(game().waitFor([] { return Levels::levelUpWindowOpen(); }, 900))
                << "the night opened no window";
            EXPECT_TRUE(NetworkMapSharer::Instance->dayChangeHeld()) << "the day change saves before the window closes";
        } else {
            Levels::startLevelUpWindow();
        }
        ASSERT_TRUE(Levels::levelUpWindowOpen());
        // The cap turns a window that never closes into a failed assertion below instead of an
        // endless loop.
        for (int frames = 0; Levels::levelUpWindowOpen() && frames < 4000; ++frames) {
            if (whileOpen) whileOpen();
            const Object* next = game().find("EndOfDayNext");
            const bool waiting = GiftedItemWindow::windowOpen() || (next && next->activeInHierarchy());
            // Presses fall on passes 39, 79, 119 and so on, and then only if something waits for
            // the key. The passes between them let whileOpen see a pop-up or the arrow before it
            // is confirmed away.
            if (waiting && frames % 40 == 39)
                game().press("enter");
            else
                game().step();
        }
        ASSERT_FALSE(Levels::levelUpWindowOpen());
        if (SaveLoad::saveOrLoad && SaveLoad::saveOrLoad->loadingScreen)
            SaveLoad::saveOrLoad->loadingScreen->disappear();
        game().step(70);
    }
};

// Follows one skill through a whole day: experience earned by felling, held until the night,
// credited in the window, then used through the recipe it unlocks. The values read before the
// felling are the baseline for the checks after the night.
TEST(SkillsByInput, AFelledTreeTeachesForagingAtNightAndTheLevelsRecipeIsMadeAtABench) {
    FaultWatch faults;
    SkillsStage s;
    ASSERT_TRUE(s.stage.ready());
    auto& w = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;

    // All but one of the twenty-five the first foraging level needs were earned on earlier days.
    Levels::currentXp[kForaging] = 24;
    const int basket = s.id("barkBasket");
    ASSERT_GE(basket, 0);
    EXPECT_FALSE(Levels::checkIfUnlocked(basket));
    // The argument is a skill index, not a level. At level 0 this skill's cost is 7.0.
    const float axeCostBefore = Levels::getStaminaCost(1);

    const ivec2 tree = treeWithRoomWest(dock);
    ASSERT_NE(tree, ivec2(-1));
    // Only a grown tree drops wood to gather; a sapling gives nothing.
    w.onTileStatusMap(tree.x, tree.y) = w.allObjectSettings[w.onTileMap(tree.x, tree.y)].growthStages - 1;
    ASSERT_TRUE(standWestOf(s.frame(), s.stage.player(), tree));
    holdItem("roughAxe");
    // The negative check has to come first: an emptied tile holds a negative id, which must not be
    // used as an index into allObjectSettings. The swinging also stops once the tile holds
    // something that is not wood.
    ASSERT_TRUE(swingUntil(
        s.frame(),
        [&] { return w.onTileMap(tree.x, tree.y) < 0 || !w.allObjectSettings[w.onTileMap(tree.x, tree.y)].isWood; },
        9000));
    EXPECT_GT(Levels::todaysXp[kForaging], 0) << "felling teaches foraging";
    EXPECT_EQ(Levels::currentXp[kForaging], 24) << "the day's experience waits for the night";
    EXPECT_EQ(Levels::currentLevels[kForaging], 0);
    EXPECT_FLOAT_EQ(Levels::getStaminaCost(1), axeCostBefore);

    // Gathering has to happen before the window opens, since these pickups make the rows counted
    // next and the icons looked for in the foraging box.
    gatherDropsNear(s.frame(), s.stage.player(), tree);
    // Counts rows, not items: stacks of one item and kind share a row, so a pile of logs adds one.
    const auto gathered = std::count_if(Levels::itemTally.begin(), Levels::itemTally.end(),
                                        [](const EndOFDayItem& row) { return row.pickUpType == 1; });
    EXPECT_GE(gathered, 1) << "what was picked up from the tree counts toward foraging";
    // Sales are not made here; the day's takings are set as a shop would leave them.
    Levels::todaysMoneyTotal = 1250;
    // The sold kind gets its own row even for an item that was also gathered, so this sale leaves
    // the foraging rows as they are.
    Levels::addToDayTally(s.id("softLog"), 4, Levels::soldKind);

    // These outlive the window and are filled in by the callback, because the boxes can be
    // inspected only while it is open.
    bool shotFilling = false, shotDone = false, sawMoney = false;
    std::size_t foragingIcons = 0;
    s.runEndOfDay([&] {
        Object* box = s.game().find("SkillForaging");
        // The flag limits this to the first frame in which the box is visible but not completed,
        // so the picture and the icon count come from a box still filling.
        if (box && box->activeInHierarchy() && !shotFilling && !box->get<SkillBox>()->completed) {
            shotFilling = true;
            s.game().screenshot("skills_end_of_day_filling");
            if (Object* icons = box->find("Pickups")) foragingIcons = icons->childCount();
        }
        const Object* money = s.game().find("MoneyBox");
        if (money && money->activeInHierarchy()) {
            const Text* amount = money->find("Amount")->get<Text>();
            // Once seen, the full sum stays recorded, so frames showing another amount before or
            // after it do not matter.
            sawMoney = sawMoney || amount->text == "1,250";
        }
        const Object* next = s.game().find("EndOfDayNext");
        if (!shotDone && next && next->activeInHierarchy()) {
            shotDone = true;
            s.game().screenshot("skills_end_of_day_tally");
        }
        if (GiftedItemWindow::windowOpen() && s.game().frames() % 60 == 0) s.game().screenshot("skills_recipe_learnt");
    });
    EXPECT_TRUE(shotFilling) << "the foraging box never showed";
    EXPECT_GE(foragingIcons, 1u);
    EXPECT_TRUE(sawMoney);
    // The 24 stored points need just one more to reach 25. Level 2 would take another 30, so
    // exactly one level means the tree gave between 1 and 30 points.
    EXPECT_EQ(Levels::currentLevels[kForaging], 1);
    // The 1 is the skill, not the level it has reached. What is left over must be less than the
    // next level needs, or another level should have been credited.
    EXPECT_LT(Levels::currentXp[kForaging], Levels::getLevelRequiredXP(1));
    EXPECT_EQ(Levels::todaysXp[kForaging], 0);
    EXPECT_EQ(Levels::currentLevels[0], 0) << "a skill that earned nothing stays";
    EXPECT_TRUE(Levels::itemTally.empty());
    EXPECT_EQ(Levels::todaysMoneyTotal, 0);
    EXPECT_TRUE(Levels::checkIfUnlocked(basket)) << "the received-items window handed out the level's recipe";
    // One level takes 0.08 off the cost, from 7.0 to 6.92.
    EXPECT_LT(Levels::getStaminaCost(1), axeCostBefore) << "the new level makes the axe lighter";

    // The recipe is made at a bench like any other: materials are under the last tab.
    s.give("softLog", 1);
    s.give("plantFibre", 4);
    s.openBench();
    ASSERT_TRUE(CraftingManager::manage->craftMenuOpen);
    ASSERT_TRUE(s.game().tap("Tab8"));
    s.game().step(2);
    ASSERT_TRUE(s.game().tap("Recipe:barkBasket"));
    s.game().step(2);
    ASSERT_TRUE(s.game().tap("Craft"));
    EXPECT_TRUE(s.game().waitFor([&] { return s.has("barkBasket") == 1; }, 200));
    // All four fibres given above are spent by the one basket.
    EXPECT_EQ(s.has("plantFibre"), 0);
}

TEST(SkillsByInput, TheNightsWindowQueuesEachRecipeOnceOverTwoLevelsAndShowsNoBoxWithoutExperience) {
    FaultWatch faults;
    SkillsStage s(false);
    ASSERT_TRUE(s.stage.ready());
    // 60 foraging takes level 0 through 25 and 30 to level 2 with 5 over.
    Levels::todaysXp[kForaging] = 60;
    Levels::addToDayTally(s.id("pebble"), 3, 2); // mining gathered, but no mining experience
    const int basket = s.id("barkBasket");
    // Signed to match the result of std::count, as std::max needs both arguments to be of one
    // type.
    std::ptrdiff_t queuedMost = 0;
    bool miningShown = false;
    s.runEndOfDay(
        [&] {
            // Keeps the highest count seen in any frame, since the queue may have emptied by the
            // time the window closes. Queuing the recipe again for the second level would show
            // here as 2.
            if (const GiftedItemWindow* gifted = GiftedItemWindow::gifted)
                queuedMost =
                    std::max(queuedMost, std::count(gifted->recipeLearnt.begin(), gifted->recipeLearnt.end(), basket));
            const Object* mining = s.game().find("SkillMining");
            miningShown = miningShown || (mining && mining->activeInHierarchy());
        },
        true);
    EXPECT_EQ(Levels::currentLevels[kForaging], 2);
    // 60 - 25 - 30 leaves 5, short of the 35 that the next level needs.
    EXPECT_EQ(Levels::currentXp[kForaging], 5);
    EXPECT_EQ(queuedMost, 1) << "the first level's recipe is queued once across both levels";
    EXPECT_TRUE(Levels::checkIfUnlocked(basket));
    EXPECT_FALSE(miningShown);
}

// Three scrolls are the whole budget: two purchases must leave one, so a charge for either refused
// tap would show in the final count.
TEST(SkillsByInput, BlueprintsBuyRecipesTierByTierAndTheBoughtRecipeIsMade) {
    FaultWatch faults;
    SkillsStage s;
    ASSERT_TRUE(s.stage.ready());
    Game& game = s.game();
    s.give("blueprintScroll", 3);
    s.openBench();
    ASSERT_TRUE(game.tap("Blueprints"));
    game.step(3);
    ASSERT_TRUE(Levels::unlockWindowOpen());
    EXPECT_FALSE(s.pockets.CanMoveCharacter()) << "the screen holds the player like any window";
    Levels& screen = *Levels::manage;
    // Fatal on purpose, because the checks below index the tiers directly.
    ASSERT_EQ(screen.unlockTiersShowing.size(), 4u);
    EXPECT_FALSE(screen.unlockTiersShowing[0]->locked);
    EXPECT_TRUE(screen.unlockTiersShowing[1]->locked) << "tier II waits for tier I";
    game.step(20);
    game.screenshot("skills_blueprints");

    // A locked tier's recipe does nothing when pressed.
    ASSERT_TRUE(game.tap("Blueprint:tideSpyglass"));
    game.step(2);
    EXPECT_FALSE(screen.confirmWindow->activeInHierarchy());

    // Buys one recipe from the tap to the closed pop-up. The ASSERTs return from the lambda only,
    // so a failed purchase shows up again in the checks after the call.
    const auto buy = [&](const char* key) {
        ASSERT_TRUE(game.tap(std::string("Blueprint:") + key));
        game.step(2);
        ASSERT_TRUE(screen.confirmWindow->activeInHierarchy());
        game.screenshot("skills_blueprint_confirm");
        ASSERT_TRUE(game.tap("LearnRecipe"));
        ASSERT_TRUE(game.waitFor([] { return GiftedItemWindow::windowOpen(); }, 30));
        game.step(40);
        game.screenshot("skills_blueprint_learnt");
        // Counts 40 frames a round, which allows at most 15 presses before the assertion below
        // fails.
        for (int frames = 0; GiftedItemWindow::windowOpen() && frames < 600; frames += 40) {
            game.press("enter");
            game.step(39);
        }
        ASSERT_FALSE(GiftedItemWindow::windowOpen());
        game.step(2);
    };
    buy("pocketWhetstone");
    EXPECT_TRUE(Levels::checkIfUnlocked(s.id("pocketWhetstone")));
    EXPECT_EQ(s.has("blueprintScroll"), 2);
    EXPECT_EQ(screen.bluePrintAmountText->text, "2");
    // One recipe is not enough: the first tier still lacks toolOilTin, so the second stays shut
    // until the next purchase.
    EXPECT_TRUE(screen.unlockTiersShowing[1]->locked);
    buy("toolOilTin");
    EXPECT_FALSE(screen.unlockTiersShowing[1]->locked) << "a complete tier I opens tier II";
    EXPECT_TRUE(screen.unlockTiersShowing[2]->locked);
    game.step(10);
    game.screenshot("skills_blueprints_tier_two");

    // A known recipe is no longer for sale.
    ASSERT_TRUE(game.tap("Blueprint:pocketWhetstone"));
    game.step(2);
    EXPECT_FALSE(screen.confirmWindow->activeInHierarchy());
    // 3 - 2 = 1: neither the locked recipe nor the known one took a scroll.
    EXPECT_EQ(s.has("blueprintScroll"), 1);

    ASSERT_TRUE(game.tap("CloseBlueprints"));
    game.step(2);
    EXPECT_FALSE(Levels::unlockWindowOpen());

    s.give("stone", 4);
    s.give("softLog", 1);
    // The bench is not opened again, so closing the blueprint screen must lead back to its
    // crafting menu for this tap to work.
    ASSERT_TRUE(game.tap("Tab2"));
    game.step(2);
    ASSERT_TRUE(game.tap("Recipe:pocketWhetstone"));
    game.step(2);
    ASSERT_TRUE(game.tap("Craft"));
    EXPECT_TRUE(game.waitFor([&] { return s.has("pocketWhetstone") == 1; }, 200));
    EXPECT_EQ(s.has("stone"), 0) << "a known recipe costs its ingredients and no money";
}

} // namespace
} // namespace fm::test
