// From boot to the title and through every options page and back, three times over: by touch, by
// mouse and keys, and by gamepad. Settings and a rebound key changed there survive a restart of the
// game for the same player, and a damaged preference file starts the game with every default.
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "input/rebind/InputRebind.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/TempFolder.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/options/OptionsMenu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

namespace fm {
namespace {

// A tab's place here is its page's index in OptionsMenu::pages: entry 4, ControlsTab, opens
// pages[4], the page the rebinding tests search. The arrow-key and d-pad walks step right from one
// entry to the next, so this order must also match the tabs on screen.
const char* const kTabs[] = {"SoundTab", "PlayTab", "ScreenTab", "CameraTab", "ControlsTab", "LanguageTab", "MoreTab"};

// An object that cannot be found counts as hidden. So a wait for something to vanish also succeeds
// on a misspelt name, and waits here pair it with something that must appear.
bool shown(test::Game& game, const char* name) {
    Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

// Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 40) and (300, 80)
// give (200, 60). A missing object, or one without a UiRect, gives {-1, -1}, which touch() takes
// as not found.
glm::vec2 middleOf(test::Game& game, const char* name) {
    Object* o = game.find(name);
    UiRect* rect = o ? o->get<UiRect>() : nullptr;
    if (!rect) return {-1, -1};
    auto corners = rect->worldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

/// Clicks the middle of an element found by its path below an options page.
bool clickOnPage(test::Game& game, int page, const char* path) {
    Object* o = OptionsMenu::options->pages[std::size_t(page)]->find(path);
    // A hidden element is refused, so the page's tab has to be chosen before this is called. The
    // frame stepped afterwards runs before the caller looks at the result.
    if (!o || !o->activeInHierarchy() || !game.tap(o)) return false;
    game.step();
    return true;
}

// Returning true means only that the touch was sent, not that the button answered; callers check
// the effect themselves.
bool touch(test::Game& game, const char* name) {
    const glm::vec2 at = middleOf(game, name);
    if (at.x < 0) return false;
    Input::simulateTouch(1, at, true);
    game.step(2);
    // The finger lifts where it landed, which makes this a tap and not a drag. Finger 1 has to be
    // released here, or it would still be down at the next touch.
    Input::simulateTouch(1, at, false);
    game.step(2);
    return true;
}

// One frame down and one frame up make a single press. Without the released frame, two calls in a
// row for the same control would look like one long hold, and the walks along the tabs would lose
// steps.
void pad(test::Game& game, const char* control) {
    game.hold(std::string("<Gamepad>/") + control, true);
    game.step();
    game.hold(std::string("<Gamepad>/") + control, false);
    game.step();
}

// ASSERT_TRUE returns from the function it stands in, so this helper and expectPage have to return
// void.
void bootToTitle(test::Game& game) {
    ASSERT_TRUE(game.waitFor([&] { return game.findBehaviour<LoadingScreen>() != nullptr; }, 5));
    LoadingScreen* loading = game.findBehaviour<LoadingScreen>();
    // Both halves matter: buttons that are active while the loading screen is still up do not yet
    // count as a title ready for input.
    ASSERT_TRUE(
        game.waitFor([&] { return shown(game, "MenuButtons") && !loading->object().activeInHierarchy(); }, 3000))
        << "the title menu shows once the loading screen has gone";
}

/// Every page shows alone once its tab is chosen.
void expectPage(test::Game& game, int page, const std::string& road) {
    ASSERT_TRUE(game.waitFor([&] { return OptionsMenu::options->currentPage == page; }, 5)) << road << " page " << page;
    // activeSelf reads each page's own switch, whatever its parents do. For page 2 this wants
    // pages 0, 1 and 3 to 6 off and 2 on. The 7 is the length of kTabs and has to change with it.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(OptionsMenu::options->pages[std::size_t(i)]->activeSelf(), i == page) << road << " page " << page;
}

TEST(RoundTrip, EveryOptionsPageByTouchByMouseAndKeysAndByPad) {
    test::FaultWatch faults;
    test::Game game;
    bootToTitle(game);

    // By touch: tap the options button, every tab, then the back button.
    ASSERT_TRUE(touch(game, "OpenOptions"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
    for (int page = 0; page < 7; ++page) {
        ASSERT_TRUE(touch(game, kTabs[page]));
        expectPage(game, page, "touch");
    }
    ASSERT_TRUE(touch(game, "Back"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons") && !shown(game, "Card"); }, 5));

    // By mouse and keys: click into the window, walk the tabs with the arrow keys and Enter, Escape out.
    ASSERT_TRUE(game.tap("OpenOptions"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
    // The walk begins on the first tab, so page 0 needs only Enter; each later page takes one
    // right arrow and one Enter, six arrows in all.
    for (int page = 0; page < 7; ++page) {
        if (page > 0) game.press("rightArrow");
        game.press("enter");
        expectPage(game, page, "keys");
    }
    // The key walk ended on page 6, so this click has a real change to make, and expectPage(0)
    // cannot pass on a page left open from before.
    ASSERT_TRUE(game.tap("SoundTab"));
    expectPage(game, 0, "mouse");
    game.press("escape");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons") && !shown(game, "Card"); }, 5));

    // By pad: down to the options button, confirm, walk the tabs with the d-pad, leave with the cancel button.
    UiEvents::select(nullptr);
    pad(game, "dpad/down");
    while (UiEvents::selected() != game.find("OpenOptions") && game.frames() < 100000) pad(game, "dpad/down");
    // The walk above also gives up at frame 100000, so a button the pad cannot reach ends in a
    // failed check below and not in an endless loop.
    pad(game, "buttonSouth");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
    // The loop below relies on this: for page 0 it sends only buttonSouth, with no step to the
    // right first.
    EXPECT_EQ(UiEvents::selected(), game.find("SoundTab")) << "the pad starts on the first tab";
    for (int page = 0; page < 7; ++page) {
        if (page > 0) pad(game, "dpad/right");
        pad(game, "buttonSouth");
        expectPage(game, page, "pad");
    }
    pad(game, "buttonEast");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons") && !shown(game, "Card"); }, 5));
}

TEST(RoundTrip, SettingsAndAReboundKeySurviveARestart) {
    test::FaultWatch faults;
    // Declared before either game so that the folder outlives both; it is all that the first game
    // hands on to the second.
    test::TempFolder home;
    // Kept as a copy outside the block, because the Text it is read from goes away with the first
    // game.
    std::string jumpBefore;
    {
        test::Game game({.home = home.path()});
        bootToTitle(game);
        ASSERT_TRUE(game.tap("OpenOptions"));
        ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
        ASSERT_TRUE(game.tap("PlayTab"));
        game.step(2);
        ASSERT_TRUE(clickOnPage(game, 1, "Left/TextSpeed/Quick"));
        game.step(2);
        ASSERT_TRUE(game.tap("CameraTab"));
        game.step(2);
        // invertX is off by default, as the damaged-file test shows, so a single click turns it
        // on.
        ASSERT_TRUE(clickOnPage(game, 3, "Left/InvertX/Box"));
        ASSERT_TRUE(game.tap("ControlsTab"));
        Object* jumpKey = OptionsMenu::options->pages[4]->find("Right/Jump/Main/Key");
        ASSERT_NE(jumpKey, nullptr);
        jumpBefore = jumpKey->get<Text>()->text;
        game.step(2);
        ASSERT_TRUE(clickOnPage(game, 4, "Right/Jump/Main"));
        // The key may be sent only once the row is listening; pressed sooner, it would not be
        // taken as the new binding.
        ASSERT_TRUE(game.waitFor([&] { return InputRebind::rebind->binding; }, 5)) << "the row waits for a key";
        game.press("k");
        ASSERT_TRUE(game.waitFor([&] { return !InputRebind::rebind->binding; }, 10));
        EXPECT_NE(jumpKey->get<Text>()->text, jumpBefore);
        ASSERT_TRUE(game.tap("LanguageTab"));
        game.step(2);
        ASSERT_TRUE(clickOnPage(game, 5, "Left/Deutsch/Button"));
        ASSERT_EQ(TransLoader::Instance->languageKey, "de");
        ASSERT_TRUE(game.tap("Back"));
        EXPECT_EQ(OptionsMenu::options->textSpeed, 2);
    }
    // The first game was destroyed at the closing brace above, so whatever is right from here on
    // was read back from the home folder.
    test::Game again({.home = home.path()});
    bootToTitle(again);
    EXPECT_EQ(OptionsMenu::options->textSpeed, 2);
    EXPECT_TRUE(OptionsMenu::options->invertX);
    EXPECT_EQ(TransLoader::Instance->languageKey, "de") << "the picked language wins over the device's English";
    ASSERT_TRUE(again.tap("OpenOptions"));
    ASSERT_TRUE(again.waitFor([&] { return shown(again, "Card"); }, 5));
    ASSERT_TRUE(again.tap("ControlsTab"));
    again.step(2);
    // The page is searched again because the earlier jumpKey belonged to the game that has ended.
    const std::string jumpAfter = OptionsMenu::options->pages[4]->find("Right/Jump/Main/Key")->get<Text>()->text;
    EXPECT_NE(jumpAfter, jumpBefore) << "the rebound key is back after the restart";
}

TEST(RoundTrip, RebindingAWalkingKeyMovesThePlayerWithTheNewKeyAndResetBringsBothBack) {
    test::FaultWatch faults;
    test::Game game;
    bootToTitle(game);
    ASSERT_TRUE(game.tap("OpenOptions"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
    ASSERT_TRUE(game.tap("ControlsTab"));
    game.step(2);
    // Both Text pointers are kept through the rebinding and the reset, so the checks below see the
    // captions change in place.
    Text* forward = OptionsMenu::options->pages[4]->find("Left/Walk/WalkForward/Cap/Key")->get<Text>();
    Text* left = OptionsMenu::options->pages[4]->find("Left/Walk/WalkLeft/Cap/Key")->get<Text>();
    // The literal W and A are the default keys, and the reset at the end is measured against them.
    EXPECT_EQ(forward->text, "W");
    EXPECT_EQ(left->text, "A");

    ASSERT_TRUE(clickOnPage(game, 4, "Left/Walk/WalkForward/Cap"));
    ASSERT_TRUE(game.waitFor([&] { return InputRebind::rebind->binding; }, 5));
    game.press("k");
    ASSERT_TRUE(game.waitFor([&] { return !InputRebind::rebind->binding; }, 10));
    game.step(2);
    EXPECT_EQ(forward->text, "K");
    ASSERT_TRUE(clickOnPage(game, 4, "Left/Walk/WalkLeft/Cap"));
    ASSERT_TRUE(game.waitFor([&] { return InputRebind::rebind->binding; }, 5));
    game.press("j");
    ASSERT_TRUE(game.waitFor([&] { return !InputRebind::rebind->binding; }, 10));
    game.step(2);
    EXPECT_EQ(left->text, "J");

    // Walking reads the action, so the new keys walk and the old one no longer does.
    game.hold("<Keyboard>/k", true);
    game.step(2);
    EXPECT_GT(InputMaster::input->getLeftStick().y, 0.5f);
    // K is let go before W is tried; still held, it would keep the stick forward and hide whether
    // W has any effect.
    game.hold("<Keyboard>/k", false);
    game.hold("<Keyboard>/w", true);
    game.step(2);
    EXPECT_EQ(InputMaster::input->getLeftStick().y, 0) << "W walks no more";
    game.hold("<Keyboard>/w", false);
    game.step(2);

    // The row's one reset returns all four walking keys.
    ASSERT_TRUE(clickOnPage(game, 4, "Left/Walk/Reset"));
    game.step(2);
    EXPECT_EQ(forward->text, "W");
    EXPECT_EQ(left->text, "A");
}

TEST(RoundTrip, ResetAllReturnsEveryRowsKeysAndARestartKeepsThem) {
    test::FaultWatch faults;
    test::TempFolder home;
    {
        // Drawing is switched on for the screenshot taken after the reset.
        test::Game game({.drawing = true, .home = home.path()});
        bootToTitle(game);
        ASSERT_TRUE(game.tap("OpenOptions"));
        ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
        ASSERT_TRUE(game.tap("ControlsTab"));
        game.step(2);
        Object* page = OptionsMenu::options->pages[4].get();
        Text* jump = page->find("Right/Jump/Main/Key")->get<Text>();
        Text* forward = page->find("Left/Walk/WalkForward/Cap/Key")->get<Text>();
        const std::string jumpBefore = jump->text;
        // The first pair is spelled out so that the bare braces after it take the same type. The
        // two rows get different keys, so neither rebind competes with the other.
        for (const auto& [row, key] : {std::pair{"Right/Jump/Main", "k"}, {"Left/Walk/WalkForward/Cap", "j"}}) {
            ASSERT_TRUE(clickOnPage(game, 4, row));
            ASSERT_TRUE(game.waitFor([&] { return InputRebind::rebind->binding; }, 5)) << row;
            game.press(key);
            ASSERT_TRUE(game.waitFor([&] { return !InputRebind::rebind->binding; }, 10)) << row;
            game.step(2);
        }
        // This proves both rebinds took hold; without it the reset below could pass with nothing
        // to undo.
        ASSERT_EQ(forward->text, "J");
        ASSERT_NE(jump->text, jumpBefore);

        ASSERT_TRUE(clickOnPage(game, 4, "Left/ResetAll/ResetAllButton"));
        game.step(2);
        EXPECT_EQ(forward->text, "W") << "the walking row is back";
        EXPECT_EQ(jump->text, jumpBefore) << "and so is every other row";
        // Captions alone would look right even if the default keys had been stored as overrides;
        // the absent entry shows that the overrides themselves were dropped.
        EXPECT_FALSE(Preferences::has(InputRebind::storeKey)) << "no override is left to store";
        game.step(30);
        EXPECT_TRUE(game.screenshot("interface_controls_reset_all"));
        ASSERT_TRUE(game.tap("Back"));
    }
    test::Game again({.home = home.path()});
    bootToTitle(again);
    ASSERT_TRUE(again.tap("OpenOptions"));
    ASSERT_TRUE(again.waitFor([&] { return shown(again, "Card"); }, 5));
    ASSERT_TRUE(again.tap("ControlsTab"));
    again.step(2);
    EXPECT_EQ(OptionsMenu::options->pages[4]->find("Left/Walk/WalkForward/Cap/Key")->get<Text>()->text, "W")
        << "the reset outlasts a restart";
}

TEST(RoundTrip, ADamagedPreferenceFileGivesTheDefaults) {
    test::FaultWatch faults;
    test::TempFolder home;
    // Three kinds of damage: JSON cut off in the middle of a key, text that is not JSON, and valid
    // JSON whose top level is a list and not an object.
    for (const char* damage : {"{\"textSpeed\": 2, \"chunkDis", "\x01\x02 not settings at all", "[1, 2, 3]"}) {
        // The unnamed stream closes at the end of this statement, so the damage is on disk before
        // the game starts. Each round's game is destroyed before the next round writes.
        std::ofstream(home.file("preferences.json"), std::ios::binary) << damage;
        {
            std::ifstream probe(home.file("preferences.json"));
            ASSERT_TRUE(probe.good());
        }
        test::Game game({.home = home.path()});
        // Without this check, a game that read some other path would show the defaults too, and
        // the test would pass without touching the damage.
        ASSERT_EQ(Preferences::path(), home.file("preferences.json")) << "the damage is where the game reads";
        bootToTitle(game);
        const OptionsMenu& options = *OptionsMenu::options;
        // The cut-off file holds a complete textSpeed of 2 before the break, so 0 here shows that
        // nothing is salvaged from a damaged file.
        EXPECT_EQ(options.textSpeed, 0) << damage;
        EXPECT_EQ(options.chunkViewDistance, 4) << damage;
        EXPECT_TRUE(options.rumbleOn && options.voiceOn && options.invertY && options.cameraToggle) << damage;
        EXPECT_FALSE(options.invertX) << damage;
        EXPECT_FLOAT_EQ(options.masterVolume, 3) << damage;
    }
}

TEST(RoundTrip, AStoredLanguageTheGameDoesNotKnowFollowsTheDevice) {
    test::FaultWatch faults;
    test::TempFolder home;
    // An unknown stored language and an empty one both give way to the device. The last row is the
    // counter-case: en is stored, so the device's de must not take over. Inside this loop the name
    // shown is the expected key and hides the helper function.
    for (const auto& [stored, device, shown] : {std::tuple{"xx", "ru", "ru"}, {"", "ja", "ja"}, {"en", "de", ""}}) {
        std::ofstream(home.file("preferences.json"), std::ios::binary) << "{\"language\": \"" << stored << "\"}";
        test::Game game({.language = device, .home = home.path()});
        bootToTitle(game);
        EXPECT_EQ(TransLoader::Instance->languageKey, shown)
            << "stored '" << stored << "' on a " << device << " device";
    }
}

} // namespace
} // namespace fm
