// Pictures of fishing on a drawn island: the rod and its float out on the water, the line bar with
// each of its prompts, and the catch window with its caption spelled out; then the field guide's fish
// and bug pages and an entry of each. Taken in English and again in the language with the longest
// words, where every word that sizes itself to its box must still fit it whole.
#include "RodStage.h"

#include "engine/ui/Text.h"
#include "progression/pedia/PediaManager.h"
#include "support/FaultWatch.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "ui/fishing/FishingLineHealthBar.h"
#include "ui/options/OptionsMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fm::test {
namespace {

using namespace toys;
using namespace fishing;

/// Every word shown under `root` that sizes itself to its box fits it whole.
void expectWordsFit(const Object& root, const std::string& where) {
    std::vector<Text*> texts;
    root.getAllInChildren(texts);
    for (Text* text : texts)
        if (text->autoSize && text->object().activeInHierarchy() && !text->text.empty()) {
            EXPECT_TRUE(text->layout().fits) << where << ": \"" << text->text << "\"";
        }
}

/// The pictures, named with `language` after the first word, in that language.
void takeShots(const std::string& language) {
    FaultWatch faults;
    DrawnIsland island;
    ASSERT_TRUE(OptionsMenu::options);
    OptionsMenu::options->changeLanguage(language);
    const auto shot = [&](const std::string& name) {
        // A few drawn frames, so what is drawn only when seen (a guide entry's portrait) is drawn.
        island.game.step(3);
        const auto cut = name.find('_');
        island.game.screenshot(name.substr(0, cut) + "_" + language + name.substr(cut));
    };
    CharMovement* player = island.player;
    Game& game = island.game;
    ASSERT_TRUE(island.standNearDock([](ivec2 t) { return bankFacingEast(t); }, 90));
    holdItem("fishingRod", 150);
    game.stepUnseen(30);
    NetworkFishingRod& rod = *rodOf(*player);

    pressUse(true);
    game.stepUnseen(70);
    pressUse(false);
    ASSERT_TRUE(game.waitForUnseen([&] { return heldRod(*player) && heldRod(*player)->castComplete; }, 300));
    game.stepUnseen(60);
    shot("fishing_float_out");

    AnimalAI* fish = fishAt(heldRod(*player)->bobber->position() + vec3(0.5f, 0, 0));
    ASSERT_TRUE(fish);
    rod.biteLine(fish->netId());
    game.stepUnseen(6);
    pressUse(true);
    game.stepUnseen(2);
    pressUse(false);
    ASSERT_TRUE(game.waitForUnseen([&] { return rod.fishOnLine.get() >= 0; }, 30));

    // Reeling against a pull: the bar shows and says to let it run.
    const FishingLineHealthBar& bar = *FishingLineHealthBar::bar;
    ASSERT_TRUE(game.waitForUnseen([&] { return rod.pulling.get(); }, 600));
    pressUse(true);
    EXPECT_TRUE(game.waitForUnseen([&] { return bar.stopText->activeSelf(); }, 300)) << "\"Let it run!\"";
    shot("fishing_bar_let_it_run");
    expectWordsFit(bar.object(), "the line bar");
    pressUse(false);
    // Slack while it rests: the bar says to reel in.
    EXPECT_TRUE(game.waitForUnseen([&] { return bar.goText->activeSelf(); }, 900)) << "\"Reel in!\"";
    shot("fishing_bar_reel_in");
    expectWordsFit(bar.object(), "the line bar");

    for (int i = 0; i < 3600 && rod.lineIsCasted; ++i) {
        pressUse(!rod.pulling.get());
        game.stepUnseen();
    }
    pressUse(false);
    ASSERT_TRUE(game.waitForUnseen([] { return BugAndFishCelebration::isOpen(); }, 300));
    game.stepUnseen(30);
    shot("fishing_catch_caption_ticking");
    ASSERT_TRUE(game.waitForUnseen(
        [] { return BugAndFishCelebration::bugAndFishCel->celebrationText->maxVisible == -1; }, 300));
    shot("fishing_catch_window");
    expectWordsFit(*BugAndFishCelebration::bugAndFishCel->celebrationWindow, "the catch window");
    const int species = player->myEquip->currentlyHoldingItemId.get();
    pressUse(true);
    game.stepUnseen();
    pressUse(false);
    EXPECT_TRUE(game.waitForUnseen([] { return !BugAndFishCelebration::isOpen(); }, 300));

    // The field guide: the fish page with the one just landed, then the bug page with one found.
    Inventory& pockets = *Inventory::instance();
    const std::string bug = "hedgeMidge";
    PediaManager::addCaughtToList(pockets.idOfKey(bug));
    game.stepUnseen(30);
    game.press("j");
    game.stepUnseen(30);
    ASSERT_TRUE(game.tap("FieldguideTab"));
    game.stepUnseen(20);
    ASSERT_TRUE(PediaManager::manage->pediaOpen);
    const Object& guide = PediaManager::manage->object();
    shot("guide_fish_page");
    expectWordsFit(guide, "the fish page");
    ASSERT_TRUE(game.tap("Pedia:" + pockets.item(species)->key));
    game.stepUnseen(10);
    shot("guide_fish_entry");
    expectWordsFit(guide, "a fish's entry");
    game.press("escape");
    game.stepUnseen(10);
    ASSERT_TRUE(game.tap("TabBugs"));
    game.stepUnseen(10);
    shot("guide_bug_page");
    expectWordsFit(guide, "the bug page");
    ASSERT_TRUE(game.tap("Pedia:" + bug));
    game.stepUnseen(10);
    shot("guide_bug_entry");
    expectWordsFit(guide, "a bug's entry");
    OptionsMenu::options->changeLanguage("en");
}

TEST(FishingShots, TheFloatTheLineBarTheCatchWindowAndTheGuideInEnglish) { takeShots("en"); }

TEST(FishingShots, TheSameInTheLanguageWithTheLongestWords) { takeShots("ru"); }

} // namespace
} // namespace fm::test
