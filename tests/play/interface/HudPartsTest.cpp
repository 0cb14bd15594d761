// The HUD's pieces in the shipped scene: the side list merges stacks and hurries when crowded, a
// repeated tip replaces its line, banners follow one another and hide behind a talk, the hint box redraws only on a
// change, the prompt shows the not-possible picture, drawn mouse and pad buttons and key caps, the wallet box counts
// and gives way again, and the health bar follows a hurt creature until it dies or is left behind.
#include "animals/combat/Damageable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/InputMaster.h"
#include "input/touch/PhoneOptMgr.h"
#include "input/touch/TouchButtons.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "presentation/title/TitleIslandWait.h"
#include "residents/ConversationManager.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/hud/TileObjectHealthBar.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/PickUpNotification.h"
#include "ui/notifications/TopNotification.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

#include <utility>

namespace fm {
namespace {

using Tip = NotificationManager::toolTipType;

// gtest builds a new fixture for each test, so each one loads the scene afresh and starts with its
// own side list. The fault watch is declared before the game, so it is built first and destroyed
// last and spans the game's whole life.
class HudParts : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on with a
        // half-built island or a null manager.
        ASSERT_TRUE(game.waitFor([] { return TitleIslandWait::islandReady(); }, 3000)) << "the island is built";
        game.step(2);
        // Play takes the view over from the title's wander, as hosting does.
        CameraWonderOnMenu::wonder->setEnabled(false);
        TitleMenu::menu->object().setActive(false);
        // The HUD waits for a local player, and a bare object with the movement component is
        // enough to bring it up.
        NetworkMapSharer::Instance->localChar =
            Ref<CharMovement>(Scene::current().create("LocalPlayer")->add<CharMovement>());
        ASSERT_TRUE(game.waitFor([] { return NotificationManager::manage != nullptr; }, 10));
        game.step(2);
        // Taken after the wait above, because the tests use this pointer without a null check of
        // their own.
        notes = NotificationManager::manage;
    }
    // The index is not checked here, so callers first assert how many lines the list holds.
    std::string lineText(int i) const { return notes->notifications[i]->itemText->text; }
    // Returns the lowest id that is both a real item and a tool, or -1 when the catalogue has
    // none. The caller turns -1 into a failure before using the id.
    int firstTool() const {
        const Inventory& inventory = *Inventory::instance();
        for (int id = 0; id < static_cast<int>(inventory.allItems.size()); ++id)
            if (inventory.isRealItem(id) && inventory.allItems[id].isATool) return id;
        return -1;
    }
    test::FaultWatch faults;
    test::Game game{{.scene = "scenes/main.json"}};
    NotificationManager* notes = nullptr;
};

// The list runs from oldest at index 0 to newest at the end. Stone, tool, stone, tool goes in as
// four calls and comes out as tool, stone, tool: the second stone call takes the first line away
// and writes a new one with 1 + 4 = 5 behind the first tool, while the second tool gets a line of
// its own.
TEST_F(HudParts, StacksMergeIntoOneLineAtTheBottomAndToolsEachGetTheirOwn) {
    const int stone = Inventory::instance()->idOfKey("stone");
    const int tool = firstTool();
    ASSERT_GE(stone, 0);
    ASSERT_GE(tool, 0);
    notes->createPickUpNotification(stone, 1);
    notes->createPickUpNotification(tool, 1);
    notes->createPickUpNotification(stone, 4);
    notes->createPickUpNotification(tool, 1);
    ASSERT_EQ(notes->notifications.size(), 3u);
    EXPECT_EQ(notes->notifications[1]->showingItemId, stone) << "the merged line moved down";
    EXPECT_EQ(notes->notifications[1]->showingStack, 5);
    EXPECT_NE(lineText(1).find("<size=9>X</size> 5"), std::string::npos) << lineText(1);
    EXPECT_EQ(notes->notifications[0]->showingItemId, tool);
    // A count of 1 is left off the line. With the last argument false the count is left off
    // whatever it is, here 3.
    EXPECT_EQ(PickUpNotification::itemLine("Stone", 1, true), "Stone");
    EXPECT_EQ(PickUpNotification::itemLine("Watering can", 3, false), "Watering can") << "fuel never counts";
}

// The repeated tip goes in with the flag set. Its first line is dropped and a new one is added at
// the end, so the chat line moves to index 0 and the tip stands at index 1.
TEST_F(HudParts, RepeatedTipReplacesItsLineAndTheListHurriesWhenCrowded) {
    notes->createChatNotification("Pockets Full", true);
    notes->createChatNotification("Mira: hello");
    notes->createChatNotification("Pockets Full", true);
    ASSERT_EQ(notes->notifications.size(), 2u);
    EXPECT_EQ(lineText(1), "Pockets Full");
    struct Case {
        int lines;
        float seconds;
    };
    // The pairs sit on both sides of the steps in the table: 9 lines against 8, 7 against 6, then
    // 5, 4 and 3. A wait that moves by one line at any of these edges fails here.
    for (const Case c : {Case{9, 0.05f}, Case{8, 0.2f}, Case{7, 0.2f}, Case{6, 0.5f}, Case{5, 1}, Case{4, 1.5f},
                         Case{3, 3}, Case{1, 3}})
        EXPECT_FLOAT_EQ(NotificationManager::waitFor(c.lines), c.seconds) << c.lines;
    // A chat line into a short list adds 3 s to the oldest line's wait of 3 s.
    game.step(60 * 5);
    EXPECT_EQ(notes->notifications.size(), 2u) << "still waiting at 5 s";
    // The oldest line is due after 3 + 3 = 6 s, which is 360 steps at 60 a second. 300 have
    // passed, so a limit of 120 more leaves about a second to spare.
    EXPECT_TRUE(game.waitFor([&] { return notes->notifications.size() < 2; }, 60 * 2));
}

// Both calls are made before a single step, so the second banner has to queue behind the first.
// One routine shows them in turn on the same banner object, and it keeps the 1 s of the call that
// started it.
TEST_F(HudParts, BannersShowOneAfterAnotherForTheFirstCallsSeconds) {
    notes->makeTopNotification("Market day", "", nullptr, 1);
    notes->makeTopNotification("Rain tomorrow", "Bring a brolly", nullptr, 5);
    TopNotification& banner = *notes->topNotification;
    ASSERT_TRUE(game.waitFor([&] { return banner.object().activeSelf(); }, 5));
    EXPECT_EQ(banner.notificationText->text, "Market day");
    // An empty second text hides the small line altogether. The next banner has one, so the same
    // object must be switched on again.
    EXPECT_FALSE(banner.littleText->object().activeSelf()) << "one line";
    ASSERT_TRUE(game.waitFor([&] { return banner.notificationText->text == "Rain tomorrow"; }, 60 * 2));
    EXPECT_TRUE(banner.littleText->object().activeSelf());
    // The limit is what proves the timing: two seconds are enough for a banner of 1 s, but the 5 s
    // asked for by the second call would overrun them.
    EXPECT_TRUE(game.waitFor([&] { return !notes->topNotificationRunning.running(); }, 60 * 2))
        << "the second keeps the first call's second";
    EXPECT_FALSE(banner.object().activeSelf());
}

// The banner has 2 s. Half a second passes before the talk, the talk itself lasts 4 s, and the
// remaining 1.5 s must still be there when it closes.
TEST_F(HudParts, ABannerHidesWhileATalkIsOpenAndFinishesItsTimeAfterwards) {
    notes->makeTopNotification("Fair tomorrow", "At the square", nullptr, 2);
    TopNotification& banner = *notes->topNotification;
    ASSERT_TRUE(game.waitFor([&] { return banner.object().activeSelf(); }, 5));
    game.step(30);
    // A talk opens half a second in: the banner goes at once, and stays gone however long it lasts.
    ConversationManager::SetConversationActive(true);
    game.step();
    EXPECT_FALSE(banner.object().activeSelf()) << "hidden behind the talk";
    // Four seconds are longer than the banner's whole time, so a clock that ran on during the talk
    // would have ended the routine before the check below.
    game.step(60 * 4);
    EXPECT_FALSE(banner.object().activeSelf());
    EXPECT_TRUE(notes->topNotificationRunning.running()) << "its time stood still";
    // Once the talk closes it comes back whole for the second and a half it had left.
    ConversationManager::SetConversationActive(false);
    game.step();
    EXPECT_TRUE(banner.object().activeSelf());
    EXPECT_EQ(banner.notificationText->text, "Fair tomorrow");
    // A limit of -1 lets all the letters show, so the words are back at once and are not cut
    // short.
    EXPECT_EQ(banner.notificationText->maxVisible, -1);
    EXPECT_EQ(banner.littleText->maxVisible, -1);
    // About 90 steps were left when the talk closed. After 60 the banner must still be up, and the
    // wait below covers the rest.
    game.step(60);
    EXPECT_TRUE(banner.object().activeSelf()) << "a second after the talk it is still up";
    EXPECT_TRUE(game.waitFor([&] { return !notes->topNotificationRunning.running(); }, 60 * 2));
    EXPECT_FALSE(banner.object().activeSelf());
}

// Walks one hint box through several kinds in a row, so each check also depends on the state left
// by the kind before it.
TEST_F(HudParts, HintBoxRedrawsOnlyOnAChangeAndHidesItsEmptySlots) {
    notes->hintWindowOpen(Tip::Fishing);
    EXPECT_TRUE(notes->hintWindow->activeSelf());
    EXPECT_TRUE(notes->xButtonHint->object().activeSelf());
    EXPECT_FALSE(notes->yButtonHint->object().activeSelf()) << "an empty slot hides";
    EXPECT_TRUE(notes->bButtonHint->object().activeSelf());
    // With a pointer, each shown hint is a button of its own that presses its key.
    for (const auto& [hint, path] : {std::pair{notes->xButtonHint.get(), "<Keyboard>/o"},
                                     std::pair{notes->bButtonHint.get(), "<Mouse>/rightButton"}}) {
        const KeyOnScreenButton* key = hint->object().get<KeyOnScreenButton>();
        // An ASSERT, since the next line reads the path through the sender.
        ASSERT_TRUE(key && key->sender) << path;
        EXPECT_EQ(key->sender->controlPathInternal, path);
    }
    // The scribble is a marker: a redraw would write the real hint over it. If it survives the
    // second call with the same kind, that call left the label alone.
    notes->xButtonHint->itemText->setText("scribbled");
    notes->hintWindowOpen(Tip::Fishing);
    EXPECT_EQ(notes->xButtonHint->itemText->text, "scribbled") << "the same kind does nothing";
    notes->hintWindowOpen(Tip::DrivingTractor);
    EXPECT_TRUE(notes->bButtonHint->object().activeSelf()) << "keys and mouse: the switch sits on B";
    EXPECT_FALSE(notes->aButtonHint->object().activeSelf());
    // The touch layer's take-one and take-half toggles show over a chest and nowhere else.
    ASSERT_TRUE(PhoneOptMgr::Instance && PhoneOptMgr::Instance->btnSelectOneItem);
    // True when both toggles show. One of the two left hidden over a chest therefore fails the
    // check.
    const auto toggles = [] {
        return PhoneOptMgr::Instance->btnSelectOneItem->object().activeSelf() &&
               PhoneOptMgr::Instance->btnSelectHalfItem->object().activeSelf();
    };
    EXPECT_FALSE(toggles()) << "hidden in play";
    notes->hintWindowOpen(Tip::InChest);
    EXPECT_FALSE(notes->xButtonHint->object().activeSelf()) << "item windows hide the four slots";
    EXPECT_TRUE(toggles());
    // The box already stands at the chest kind, so the first entry tests switching the toggles
    // off. Returning to the chest between the others tests that they come on again, and None at
    // the end also closes the whole box.
    for (Tip other : {Tip::InChestWhileHoldingItem, Tip::InChest, Tip::InGiveMenu, Tip::InChest, Tip::None}) {
        notes->hintWindowOpen(other);
        EXPECT_EQ(toggles(), other == Tip::InChest) << int(other);
    }
    EXPECT_FALSE(notes->hintWindow->activeSelf());
}

TEST_F(HudParts, PromptShowsTheNotPossiblePictureAndBobs) {
    // The prompt needs a place in the world, and the camera rig's own position serves.
    const vec3 ahead = CameraController::control->object().position();
    notes->showButtonPrompt("Busy", "no", ahead);
    PickUpNotification& prompt = *notes->buttonPromptNotification;
    EXPECT_TRUE(prompt.object().activeSelf());
    EXPECT_EQ(prompt.itemImage->icon, 21);
    const float before = notes->floatDif;
    notes->showButtonPrompt("Busy", "no", ahead);
    // The bob moves on with each call, even when the words and the place are the same as before.
    EXPECT_NE(notes->floatDif, before);
    notes->hideButtonPrompt();
    EXPECT_FALSE(prompt.object().activeSelf());
}

// The reference to the key image is taken once and every prompt draws on that same image, so each
// check also shows that nothing of the previous prompt was left behind.
TEST_F(HudParts, PromptsDrawMouseAndPadButtonsAndWriteKeysOnACap) {
    const vec3 ahead = CameraController::control->object().position();
    PickUpNotification& prompt = *notes->buttonPromptNotification;
    const UiImage& key = *prompt.itemImage;
    notes->showButtonPrompt("Chop", "X", ahead);
    EXPECT_EQ(key.picture, "ui/buttons/mouse_left.svg") << "the action answers to the left mouse button";
    // White is no tint at all. The key cap does have a tint, so it must be taken off for a picture
    // and put back afterwards.
    EXPECT_EQ(key.color, glm::vec4(1)) << "a drawn button keeps its own colours";
    notes->showButtonPrompt("Open", "B", ahead);
    EXPECT_EQ(key.picture, "ui/buttons/mouse_right.svg");
    notes->hintWindowOpen(Tip::PickUp);
    const PickUpNotification& hint = *notes->yButtonHint;
    EXPECT_TRUE(hint.itemImage->picture.empty()) << "a keyboard key stays a key cap";
    EXPECT_TRUE(hint.buttonOverrideText->object().activeSelf());
    EXPECT_EQ(hint.buttonOverrideText->text, "E");

    // Pressing and releasing any pad button is meant to change the form of the prompts. The step
    // between the two lets the game see the button down before it goes up.
    game.hold("<Gamepad>/leftShoulder", true);
    game.step();
    game.hold("<Gamepad>/leftShoulder", false);
    game.step();
    ASSERT_FALSE(InputMaster::usingMouse()) << "a pad button puts the prompts in pad form";
    // The letter names an action and not a button: "B" drew the right mouse button above and draws
    // the pad's west button now.
    notes->showButtonPrompt("Talk", "B", ahead);
    EXPECT_EQ(key.picture, "ui/buttons/pad_west.svg") << "the pad button the action is bound to";
    EXPECT_FALSE(prompt.buttonOverrideText->object().activeSelf());
    notes->showButtonPrompt("Busy", "no", ahead);
    EXPECT_EQ(key.icon, 21);
    // The last prompt was a picture in plain white, so a cap that kept its colour would be white
    // here.
    EXPECT_NE(key.color, glm::vec4(1)) << "the cap's own colour is back";
}

// The wallet is changed directly and nothing tells the box about it; the box has to notice the new
// amount by itself.
TEST_F(HudParts, WalletBoxCountsThenGivesWayToThePoints) {
    CurrencyWindows& currency = *CurrencyWindows::currency;
    Inventory::instance()->wallet += 500;
    game.step(2);
    EXPECT_TRUE(currency.runningMoneyRoutine.running());
    EXPECT_FALSE(currency.permitPointBox->activeSelf()) << "the counting box has the corner";
    EXPECT_TRUE(currency.walletBox->activeSelf());
    ASSERT_TRUE(game.waitFor([&] { return currency.isWalletTotalShown(); }, 60));
    // The total is already shown, and the routine must run for at least another 60 steps, then end
    // within 90 more.
    game.step(60);
    EXPECT_TRUE(currency.runningMoneyRoutine.running()) << "it stays a little after";
    ASSERT_TRUE(game.waitFor([&] { return !currency.runningMoneyRoutine.running(); }, 90));
    EXPECT_TRUE(currency.permitPointBox->activeSelf());
    // Even with no time passed the count moves by one, so a tiny step cannot stall it. The next
    // line counts down and lands exactly on the target, 10 to 0, without passing it.
    EXPECT_EQ(CurrencyWindows::countToward(0, 1, 0), 1) << "never stuck";
    EXPECT_EQ(CurrencyWindows::countToward(10, 0, 1), 0);
}

// The bar drops its target for two separate reasons, distance and death, and the order of moves
// below keeps them apart.
TEST_F(HudParts, HealthBarFollowsAHurtCreatureUntilItDiesOrIsLeft) {
    TileObjectHealthBar& bar = *TileObjectHealthBar::tile;
    Object* rig = &CameraController::control->object();
    auto* crab = Scene::current().create("Crab")->add<Damageable>();
    crab->object().setPosition(rig->position() + vec3(2, 0, 0));
    bar.setCurrentlyHitting(crab);
    game.step(2);
    EXPECT_FALSE(bar.toHide->activeSelf()) << "full health shows no bar";
    crab->health = 40;
    // The bar eases towards the new value, so it gets half a second. Health 40 reads as 0.4, which
    // makes 100 the full amount, and the tolerance covers the last bit of easing.
    game.step(30);
    EXPECT_TRUE(bar.toHide->activeSelf());
    EXPECT_NEAR(bar.lerpedHealth, 0.4f, 0.011f);
    crab->object().setPosition(rig->position() + vec3(30, 0, 0));
    game.step(2);
    EXPECT_FALSE(bar.currentlyHitting) << "left behind";
    EXPECT_FALSE(bar.toHide->activeSelf());
    bar.setCurrentlyHitting(crab);
    // Moved back before the next step, or the bar would let go because of the distance again and
    // the check on health 0 would prove nothing.
    crab->object().setPosition(rig->position());
    crab->health = 0;
    game.step(2);
    EXPECT_FALSE(bar.currentlyHitting) << "below 1 drops the bar";
}

} // namespace
} // namespace fm
