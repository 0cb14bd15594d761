// In play: the HUD shows once the player exists, with the menu bar, the money and points boxes, the
// side list, the banner, the prompt and the hint box; the journal opens by key and by the menu bar,
// switches to its options page and back, and after it closes the player waits out the cool-down.
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/map/RenderMap.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "presentation/title/TitleIslandWait.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// An object that does not exist counts as not shown, so this can be polled before the HUD has been
// built.
bool shown(test::Game& game, const char* name) {
    Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

/// Whether every daily-task icon sits under the holder named `holder` whose parent is named `within`.
bool taskIconsUnder(const char* holder, const char* within) {
    const DailyTaskGenerator* tasks = DailyTaskGenerator::generate;
    if (!tasks) return false;
    // The holder is called "Tasks" in both places, so the grandparent's name is what tells the
    // side bar from the journal. A null icon or a missing parent gives false, while an empty list
    // gives true, so the tasks are generated before this is asked.
    for (const TaskIcon* icon : tasks->taskIcons) {
        const Object* parent = icon ? icon->object().parent() : nullptr;
        if (!parent || parent->name != holder || !parent->parent() || parent->parent()->name != within) return false;
    }
    return true;
}

/// Leaves the title and puts a player in the world, as hosting a new island does.
// A pad button held for one frame and let go, then `after` frames for what it opened to settle.
void tapPad(test::Game& game, const char* path, int after) {
    game.hold(path, true);
    // Without this step the press and the release would fall in the same frame and the game would
    // never see the button down.
    game.step();
    game.hold(path, false);
    game.step(after);
}

// Returns with the menu bar on screen, which is the sign that the HUD has accepted the player. It
// must be void, because the ASSERT macros leave a function without a value.
void enterPlay(test::Game& game) {
    ASSERT_TRUE(game.waitFor([] { return TitleIslandWait::islandReady(); }, 3000)) << "the island is built";
    game.step(2);
    // Play takes the view over from the title's wander, as hosting does.
    CameraWonderOnMenu::wonder->setEnabled(false);
    TitleMenu::menu->object().setActive(false);
    ASSERT_NE(NetworkMapSharer::Instance, nullptr);
    // This assignment is what brings the HUD up; the wait below gives it a few frames to react.
    NetworkMapSharer::Instance->localChar =
        Ref<CharMovement>(Scene::current().create("LocalPlayer")->add<CharMovement>());
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuBar"); }, 10));
}

// Gives each part of the HUD something to show. The two chat lines and the 1250 in the wallet are
// counted on by the test that calls this.
void fillTheHud() {
    NotificationManager& notes = *NotificationManager::manage;
    notes.createChatNotification("<color=teal>Mira</color>: the tide is out!");
    notes.createChatNotification("Pockets Full", true);
    notes.makeTopNotification("A new day on the island", "Spring, day 1");
    notes.hintWindowOpen(NotificationManager::toolTipType::Fishing);
    const Camera* camera = Camera::main();
    // Fourteen units straight ahead of the camera, so the prompt lies in view whichever way the
    // camera faces.
    notes.showButtonPrompt("Pick Up", "B", camera->object().position() + camera->object().forward() * 14.0f);
    Inventory::instance()->wallet = 1250;
}

// One long walk through the HUD and the journal, in which each stage starts from where the last
// one ended. The menu's closed flag is the thread through it: false while the journal is open and
// during the cool-down, true once the player is free.
TEST(Hud, ShowsInPlayAndTheJournalOpensAndClosesWithItsCoolDown) {
    test::FaultWatch faults;
    test::Game game({.drawing = true, .scene = "scenes/main.json"});
    game.step(2);
    EXPECT_FALSE(shown(game, "MenuBar")) << "no HUD over the title";
    EXPECT_FALSE(shown(game, "QuickBar")) << "no quick bar behind the title menu";
    enterPlay(game);
    EXPECT_TRUE(game.waitFor([&] { return shown(game, "QuickBar"); }, 5));
    fillTheHud();
    game.step(45);
    EXPECT_TRUE(shown(game, "Banner"));
    EXPECT_TRUE(shown(game, "Hints"));
    EXPECT_EQ(NotificationManager::manage->notifications.size(), 2u);
    // The box counts up to the new amount over several frames, so the figure is read after the
    // count has reached the total.
    ASSERT_TRUE(game.waitFor([] { return CurrencyWindows::currency->isWalletTotalShown(); }, 120));
    EXPECT_EQ(game.find("Wallet")->find("Figure")->get<Text>()->text, "1,250");
    game.screenshot("interface_hud");

    MenuButtonsTop& menu = *MenuButtonsTop::menu;
    // Made before the journal opens, so that the icons can be seen to move from the side bar to
    // the front page and back.
    DailyTaskGenerator::generateNewDailyTasks();
    EXPECT_TRUE(taskIconsUnder("Tasks", "Play")) << "the day's tasks start in the side bar";
    game.press("j");
    ASSERT_TRUE(menu.subMenuOpen);
    EXPECT_FALSE(shown(game, "MenuBar")) << "the journal replaces the HUD";
    EXPECT_FALSE(menu.closed);
    EXPECT_TRUE(taskIconsUnder("Tasks", "PageButtons")) << "the tasks move onto the journal's front page";
    game.step(30);
    game.screenshot("interface_journal");

    ASSERT_TRUE(game.tap("OptionsTab"));
    game.step(2);
    EXPECT_TRUE(shown(game, "OptionsPage"));
    EXPECT_FALSE(shown(game, "PageButtons"));
    ASSERT_TRUE(game.tap("QuitGame"));
    game.step(2);
    EXPECT_TRUE(shown(game, "ConfirmQuit"));
    // The quit question serves more than one button, and this flag records that the way out to the
    // desktop was chosen.
    EXPECT_TRUE(menu.quitToDesktop);
    game.screenshot("interface_journal_options");
    ASSERT_TRUE(game.tap("No"));
    game.step(2);
    EXPECT_FALSE(shown(game, "ConfirmQuit"));

    // Escape closes the journal from its options page as well; there is no need to go back to the
    // front page first.
    game.press("escape");
    game.step(2);
    EXPECT_FALSE(menu.subMenuOpen);
    EXPECT_TRUE(shown(game, "MenuBar"));
    EXPECT_TRUE(taskIconsUnder("Tasks", "Play")) << "and back to the side bar when it closes";
    // Two steps have passed since the close, less than the cool-down, so the flag is still false.
    // Twelve more are enough to set it.
    EXPECT_FALSE(menu.closed) << "the player waits out the cool-down";
    game.step(12);
    EXPECT_TRUE(menu.closed);

    // The tap comes after the cool-down has ended, because the journal does not open while the
    // flag is false.
    ASSERT_TRUE(game.tap("Journal")) << "the menu bar opens it too, by pointer or finger";
    game.step(2);
    EXPECT_TRUE(menu.subMenuOpen);
}

TEST(Hud, TheChatLogStepsAsideWhileTheBagIsOpen) {
    test::FaultWatch faults;
    test::Game game({.scene = "scenes/main.json"});
    game.step(2);
    enterPlay(game);
    UiRect* log = game.find("ChatWindow")->find("Log")->get<UiRect>();
    Object* bag = game.find("Pockets")->find("Bag");
    // A copy and not a reference, so it keeps the resting place while the log moves.
    const glm::vec2 rest = log->anchoredPosition;
    game.press("i");
    ASSERT_TRUE(game.waitFor([&] { return bag->activeInHierarchy(); }, 10));
    EXPECT_GT(log->anchoredPosition.y, rest.y + 200) << "the log rises above the bag";
    // Corner 0 gives the log's lower edge and corner 1 the bag's upper edge. The log's bottom may
    // touch the bag's top but not go below it.
    EXPECT_GE(log->worldCorners()[0].y, bag->get<UiRect>()->worldCorners()[1].y)
        << "nothing of the log lies over the bag";
    game.press("i");
    ASSERT_TRUE(game.waitFor([&] { return !bag->activeInHierarchy(); }, 30));
    // Compared exactly: the log must return to its very starting place, so that opening the bag
    // again and again does not make it drift.
    EXPECT_EQ(log->anchoredPosition, rest);
}

TEST(Hud, JournalKeyRightAfterOpeningAndWhileNotClosedIsIgnored) {
    test::FaultWatch faults;
    test::Game game({.scene = "scenes/main.json"});
    enterPlay(game);
    MenuButtonsTop& menu = *MenuButtonsTop::menu;
    // Set by hand to stand for a window that is open or has just closed, which is the state in
    // which the key must do nothing.
    menu.closed = false;
    game.press("j");
    EXPECT_FALSE(menu.subMenuOpen) << "a window is still open or just closed";
    menu.closeButtonDelay(MenuButtonsTop::closeCoolDown);
    // The pockets open after the delay has started but before it ends. The end of the delay must
    // look at them again and leave the flag false.
    Inventory::instance()->invOpen = true;
    game.step(12);
    EXPECT_FALSE(menu.closed) << "the pockets opened within the cool-down";
    Inventory::instance()->invOpen = false;
    // The same delay and the same 12 steps, now with the pockets shut, do set the flag, so it was
    // the open pockets that held it before.
    menu.closeButtonDelay(MenuButtonsTop::closeCoolDown);
    game.step(12);
    EXPECT_TRUE(menu.closed);
    game.press("j");
    EXPECT_TRUE(menu.subMenuOpen);
    menu.closeSubMenu();
    // Lets the cool-down of the journal pass, so that the map key meets a free player.
    game.step(12);
    game.press("m");
    game.step(12);
    EXPECT_TRUE(RenderMap::mapOpen()) << "the map key opens the map";
    EXPECT_FALSE(menu.closed) << "the player is held while the map is open";
    game.press("m");
    game.step(12);
    EXPECT_FALSE(RenderMap::mapOpen());
    EXPECT_TRUE(menu.closed) << "the map's key closes it again and frees the player";
}

// Follows the selection through the journal by pad alone. Each move starts from the element
// selected before it, so a change in the layout of the buttons shows up as a wrong name at the
// next check.
TEST(Hud, ThePadWalksTheJournalFromItsFirstPageToTheQuitQuestionAndBack) {
    test::FaultWatch faults;
    test::Game game({.scene = "scenes/main.json"});
    enterPlay(game);
    const auto pad = [&](const char* path) { tapPad(game, path, 1); };
    pad("<Gamepad>/start");
    ASSERT_TRUE(MenuButtonsTop::menu->subMenuOpen);
    game.step(2);
    EXPECT_EQ(UiEvents::selected(), game.find("QuestsTab")) << "the first page is selected";
    // Three to the right and one down lead from the quests tab to the options tab.
    pad("<Gamepad>/dpad/right");
    pad("<Gamepad>/dpad/right");
    pad("<Gamepad>/dpad/right");
    pad("<Gamepad>/dpad/down");
    EXPECT_EQ(UiEvents::selected(), game.find("OptionsTab"));
    pad("<Gamepad>/buttonSouth");
    game.step(2);
    ASSERT_TRUE(shown(game, "OptionsPage"));
    EXPECT_EQ(UiEvents::selected(), game.find("Settings"));
    pad("<Gamepad>/dpad/down");
    EXPECT_EQ(UiEvents::selected(), game.find("SaveGame"));
    // Two moves down, because another button lies between saving and quitting.
    pad("<Gamepad>/dpad/down");
    pad("<Gamepad>/dpad/down");
    EXPECT_EQ(UiEvents::selected(), game.find("QuitGame"));
    pad("<Gamepad>/buttonSouth");
    game.step(2);
    ASSERT_TRUE(shown(game, "ConfirmQuit"));
    EXPECT_EQ(UiEvents::selected(), game.find("Yes")) << "the question takes the selection";
    // The selection starts on "Yes", so one move to the right is needed before the confirm button
    // answers "No".
    pad("<Gamepad>/dpad/right");
    pad("<Gamepad>/buttonSouth");
    game.step(2);
    EXPECT_FALSE(shown(game, "ConfirmQuit"));
    // The selection returns to the first button of the page and not to the quit button that opened
    // the question.
    EXPECT_EQ(UiEvents::selected(), game.find("Settings")) << "back to the page once the question hides";
    pad("<Gamepad>/buttonEast");
    game.step(2);
    EXPECT_FALSE(MenuButtonsTop::menu->subMenuOpen) << "the cancel button closes the journal";
}

TEST(Hud, AnOpenJournalKeepsTheShoulderButtonsFromTheQuickBarAndHidingItFreesThem) {
    test::FaultWatch faults;
    test::Game game({.scene = "scenes/main.json"});
    enterPlay(game);
    const auto pad = [&](const char* path) { tapPad(game, path, 3); };
    MenuButtonsTop& menu = *MenuButtonsTop::menu;
    pad("<Gamepad>/start");
    ASSERT_TRUE(menu.journalOpen());
    // The slot chosen before any shoulder press, against which each press is compared.
    const int slot = Inventory::instance()->selectedSlot;
    // Long past the menu bar's cool-down, the shoulder buttons still leave the quick bar alone.
    game.step(30);
    // The slot is checked after each press, so a right and a left that cancel each other out
    // cannot pass unnoticed.
    for (const char* shoulder : {"<Gamepad>/rightShoulder", "<Gamepad>/leftShoulder", "<Gamepad>/rightShoulder"}) {
        pad(shoulder);
        game.step(20);
        EXPECT_EQ(Inventory::instance()->selectedSlot, slot) << shoulder << " under the open journal";
    }
    EXPECT_FALSE(menu.closed);

    // A journal hidden without its close call or cool-down still lets the menu bar go.
    menu.subMenuWindow->setActive(false);
    // The answer follows the window itself, so hiding the window is enough even though the closing
    // call was never made.
    EXPECT_FALSE(menu.journalOpen());
    game.step(20);
    EXPECT_TRUE(menu.closed) << "the cool-down starts once the journal is gone";
}

TEST(Hud, AChestWindowHoldsTheMenuBarUntilItClosesByEitherWay) {
    test::FaultWatch faults;
    test::Game game({.scene = "scenes/main.json"});
    enterPlay(game);
    MenuButtonsTop& menu = *MenuButtonsTop::menu;
    Inventory& pockets = *Inventory::instance();
    ContainerManager& containers = *ContainerManager::manage;
    // Stash 0 is opened below, so there has to be at least one; an empty one will do.
    if (containers.privateStashes.empty()) containers.privateStashes.emplace_back();
    ChestWindow& chest = *ChestWindow::chests;

    // The inventory key closes the chest and the pockets together.
    chest.openStashInWindow(0);
    game.step(2);
    ASSERT_TRUE(chest.chestWindowOpen);
    // An open chest holds the player in the same way as the journal does, through the same flag.
    EXPECT_FALSE(menu.closed);
    game.press("i");
    game.step(2);
    EXPECT_FALSE(chest.chestWindowOpen);
    EXPECT_FALSE(pockets.invOpen);
    game.step(12);
    EXPECT_TRUE(menu.closed) << "the player is free once the cool-down has passed";

    // The chest's own close frees the player the same way, and the journal key works again.
    chest.openStashInWindow(0);
    game.step(2);
    ASSERT_TRUE(chest.chestWindowOpen);
    chest.closeChestInWindow();
    // Two steps for the close and twelve for the cool-down, the same total as after the inventory
    // key above.
    game.step(14);
    EXPECT_TRUE(menu.closed);
    // The journal key is ignored while the flag is false, so a journal that opens shows that the
    // chest has let go completely.
    game.press("j");
    game.step(2);
    EXPECT_TRUE(menu.subMenuOpen);
}

} // namespace
} // namespace fm
