// A player fills the crate at the landing by real input: the interact control opens it, a click on a
// pocket slot and one on a chest slot put a stack in, the quick-stack button tops it up, a shift
// click takes a stack back, and closing sends the close. Screenshots of the open window are left in
// build/shots.
#include "ChestStage.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Events.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "items/equipment/EquipWindowView.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// Hosts a new island, leaves only `stones` stones and `logs` soft logs in the pockets and opens the
/// landing crate by the interact control: the crate's record, or null when a step failed.
Chest* openCrateHolding(ChestStage& stage, int stones, int logs) {
    if (!stage.host("Wren")) return nullptr;
    Inventory& pockets = *Inventory::instance();
    const int stone = pockets.idOfKey("stone"), log = pockets.idOfKey("softLog");
    if (stone < 0 || log < 0) return nullptr;
    for (InventorySlot& slot : pockets.invSlots) slot.empty();
    if (!pockets.addItemToInventory(stone, stones, false) || !pockets.addItemToInventory(log, logs, false))
        return nullptr;
    stage.standByCrate();
    stage.pressInteract();
    if (!stage.game().waitFor([] { return ChestWindow::chests->chestWindowOpen; }, 30)) return nullptr;
    return stage.crateRecord();
}

TEST(ChestByHand, APlayerFillsTheLandingCrateAndTakesAStackBack) {
    FaultWatch faults;
    ChestStage stage(true, freeLoopbackPort(), freeLoopbackPort(true));
    Chest* crate = openCrateHolding(stage, 12, 7);
    ASSERT_NE(crate, nullptr) << "the crate did not open";
    Game& game = stage.game();
    Inventory& pockets = *Inventory::instance();
    const int stone = pockets.idOfKey("stone");
    ChestWindow& window = *ChestWindow::chests;
    std::string before = itemTotals(nullptr);
    EXPECT_EQ(crate->playingLookingInside, 1);
    // The crate takes the worn slots' place beside the pockets.
    const EquipWindowView* worn = Scene::current().findObjectOfType<EquipWindowView>();
    ASSERT_TRUE(worn && worn->slotWindow);
    EXPECT_FALSE(worn->slotWindow->activeSelf());
    game.screenshot("chest_window_open");

    // The stones (quick-bar slot 0) go into chest slot 5 through the hand.
    ASSERT_TRUE(stage.tapQuickBar(0));
    EXPECT_EQ(pockets.dragSlot.itemNo, stone);
    ASSERT_TRUE(game.tap("ChestSlot5"));
    game.step(2);
    EXPECT_EQ(crate->idAt(5), stone);
    EXPECT_EQ(crate->stackAt(5), 12);
    EXPECT_TRUE(pockets.dragSlot.isEmpty());

    // More stones arrive in the pockets; the quick-stack button adds them to the stack already there.
    ASSERT_TRUE(pockets.addItemToInventory(stone, 3, false));
    before = itemTotals(crate);
    ASSERT_TRUE(game.tap("QuickStack"));
    game.step(2);
    EXPECT_EQ(crate->stackAt(5), 15);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(stone), 0);
    game.screenshot("chest_window_filled");

    // A shift click on the chest slot brings the whole stack back into the pockets.
    game.hold("<Keyboard>/leftShift", true);
    ASSERT_TRUE(game.tap("ChestSlot5"));
    game.hold("<Keyboard>/leftShift", false);
    game.step(2);
    EXPECT_TRUE(crate->slotEmpty(5));
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(stone), 15);

    // The logs stay in the crate; nothing was made or lost on the way.
    ASSERT_TRUE(stage.tapQuickBar(0));
    ASSERT_TRUE(game.tap("ChestSlot0"));
    game.step(2);
    EXPECT_EQ(itemTotals(crate), before);

    ASSERT_TRUE(game.tap("Close"));
    game.step(2);
    EXPECT_FALSE(window.chestWindowOpen);
    EXPECT_FALSE(pockets.invOpen);
    EXPECT_EQ(crate->playingLookingInside, 0);
    EXPECT_EQ(itemTotals(crate), before);
}

// The same crate by pad: the shoulder button stacks into it, and the north face button moves the
// selected slot's stack across either way, with nothing made or lost.
TEST(ChestByHand, APadStacksIntoTheCrateAndQuickMovesTheSelectedSlot) {
    FaultWatch faults;
    ChestStage stage(false, freeLoopbackPort(), freeLoopbackPort(true));
    Chest* crate = openCrateHolding(stage, 4, 6);
    ASSERT_NE(crate, nullptr) << "the crate did not open";
    Game& game = stage.game();
    Inventory& pockets = *Inventory::instance();
    const int stone = pockets.idOfKey("stone"), log = pockets.idOfKey("softLog");
    auto padPress = [&](const char* path) {
        Input::simulate(path, 1);
        game.step();
        Input::simulate(path, 0);
        game.step(2);
    };

    // The stones go in from the selected quick-bar slot; later stones follow by the shoulder button's
    // quick stack, which tops up only what the crate already holds, so the logs stay in the pockets.
    Object* bar = game.find("QuickBar");
    Object* firstPocket = bar ? bar->child(0) : nullptr;
    ASSERT_NE(firstPocket, nullptr);
    UiEvents::select(firstPocket);
    padPress("<Gamepad>/buttonNorth");
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(stone), 0);
    int stoneSlot = -1;
    for (int i = 0; i < 24; ++i)
        if (crate->idAt(i) == stone) stoneSlot = i;
    ASSERT_GE(stoneSlot, 0) << "the selected stones did not move into the crate";
    EXPECT_EQ(crate->stackAt(stoneSlot), 4);

    ASSERT_TRUE(pockets.addItemToInventory(stone, 3, false));
    const std::string before = itemTotals(crate);
    padPress("<Gamepad>/rightShoulder");
    EXPECT_EQ(crate->stackAt(stoneSlot), 7);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(stone), 0);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(log), 6);

    // And back: the crate's selected slot empties into the pockets.
    Object* chestSlot = game.find("ChestSlot" + std::to_string(stoneSlot));
    ASSERT_NE(chestSlot, nullptr);
    UiEvents::select(chestSlot);
    padPress("<Gamepad>/buttonNorth");
    EXPECT_TRUE(crate->slotEmpty(stoneSlot));
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(stone), 7);
    EXPECT_EQ(itemTotals(crate), before);
}

} // namespace
} // namespace fm::test
