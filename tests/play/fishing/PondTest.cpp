// A garden fish pond by the player's own keys: set down from the hand, it takes fish dropped from the
// hand, which swim there; a sixth is refused (and one sent anyway is handed back), the interact
// control opens the pond's window, a sea creature clicked into its food place feeds it, and by
// morning the pond has roe.
#include "GuideStage.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/CharPickUp.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "items/containers/ponds/FishPondDisplay.h"
#include "items/pockets/PocketsFullNotification.h"
#include "town/signs/SignManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/objects/TileObjectSettings.h"

#include <fmt/format.h>

namespace fm::test::guide {
namespace {

using FishPond = GuideStage;

TEST_F(FishPond, FishDroppedInSwimASixthIsRefusedAndAFedPondLaysRoeOvernight) {
    WorldManager& world = *WorldManager::instance();
    ContainerManager& containers = *ContainerManager::manage;
    const int perch = id("mudPerch"), star = id("tidepoolStar"), roe = id("fishRoe");
    ASSERT_TRUE(perch >= 0 && star >= 0 && roe >= 0);
    // Set down from the hand: the first use shows where it goes, the second puts it there. Facing +z,
    // the pond's four tiles lie ahead of the player, clear of where it stands.
    player->object().setEulerAngles({0, 0, 0});
    game->step(5);
    const int pondObject = ObjectTables::objectId("fishPond");
    hold("fishPond");
    for (int use = 0; use < 2; ++use) {
        Input::simulate("<Mouse>/leftButton", 1);
        game->step(2);
        Input::simulate("<Mouse>/leftButton", 0);
        game->step(10);
    }
    // Where it went: the tile the highlighter showed, a step ahead.
    ivec2 pond(-1);
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (world.onTileMap(tile.x + dx, tile.y + dy) == pondObject) pond = tile + ivec2(dx, dy);
    ASSERT_NE(pond, ivec2(-1)) << "the pond was not set down in front";
    // Stood just before its near corner, facing it.
    const vec3 before{pond.x * 2.0f, world.heightMap(pond.x, pond.y - 1) + 1.5f, (pond.y - 1) * 2.0f};
    player->object().setPositionAndRotation(before, quat(1, 0, 0, 0));
    if (auto* body = player->MyRigidBody.get()) body->teleport(before);
    game->step(30);
    EXPECT_TRUE(hand().isEmpty()) << "the pond item went into the ground";
    game->step(5);
    showChunksNow();
    game->step(5);
    const vec3 ahead{pond.x * 2.0f, 0, pond.y * 2.0f};
    ASSERT_TRUE(world.IsFishPondInPos(ahead)) << "the tile in front is the pond's";
    TileObjectView* view = world.findTileObjectInUse(pond.x, pond.y);
    ASSERT_NE(view, nullptr);
    const FishPondDisplay* display = view->get<FishPondDisplay>();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(view->object().find("FishPond"), nullptr) << "the water is a trigger a bobber can land in";

    // Five fish, one press of the drop key each.
    for (int n = 1; n <= 5; ++n) {
        hold("mudPerch");
        game->press("q");
        ASSERT_TRUE(game->waitFor([&] { return containers.GetAmountOfFishInPond(pond.x, pond.y) == n; }, 30))
            << "fish " << n;
        EXPECT_TRUE(hand().isEmpty());
    }
    const Chest& record = *containers.getChestForWindow(pond.x, pond.y, -1, -1);
    EXPECT_EQ(SignManager::getSignText(pond.x, pond.y), fmt::format("<{0}> <{0}> <{0}> <{0}> <{0}> ", perch));
    ASSERT_TRUE(game->waitFor([&] { return display->showing[4] == perch; }, 30)) << "every fish swims in the pond";
    // What a peer counts from a pond's text: fish items among the first five places, nothing else.
    const int pebble = id("stone");
    EXPECT_EQ(FishPondDisplay::countFish(fmt::format("<{0}> <{1}> <oops> <-1> <{0}> <{0}> ", perch, pebble)), 2);
    game->step(60);
    game->screenshot("pond_five_fish");

    // The hand keeps a sixth: the pond is full.
    hold("mudPerch");
    game->press("q");
    game->step(3);
    EXPECT_EQ(hand().itemNo, perch);
    EXPECT_TRUE(NotificationManager::manage->pocketsFull->shown()) << "the pond-full notice";
    // One sent all the same, from a peer that saw room, is handed back rather than kept out of sight.
    hand().updateSlotContentsAndRefresh(-1, 0);
    player->CmdPlaceFishInPond(perch, pond.x, pond.y);
    game->step(3);
    EXPECT_EQ(pockets->getAmountOfItemInAllSlots(perch), 1) << "the refused fish is back in the pockets";
    EXPECT_EQ(containers.GetAmountOfFishInPond(pond.x, pond.y), 5);
    EXPECT_TRUE(record.slotEmpty(5));

    // The pond's window: no grid, a hungry note, the food place waiting.
    for (InventorySlot& slot : pockets->invSlots) slot.empty();
    ASSERT_TRUE(pockets->addItemToInventory(star, 1, false));
    game->hold("<Mouse>/rightButton", true);
    game->step(30);
    game->hold("<Mouse>/rightButton", false);
    ChestWindow& window = *ChestWindow::chests;
    ASSERT_TRUE(game->waitFor([&] { return window.chestWindowOpen; }, 30));
    EXPECT_TRUE(window.pondMode);
    EXPECT_FALSE(window.slotWindow->activeInHierarchy());
    game->step(2);
    EXPECT_TRUE(window.fishHungryMessage->activeInHierarchy());
    EXPECT_FALSE(window.fishHappyMessage->activeInHierarchy());
    game->screenshot("pond_window_hungry");
    // No window puts anything but food in the food place, nor anything in a place it does not show.
    CharPickUp& hands = *player->object().get<CharPickUp>();
    const int stone = id("stone");
    hands.CmdChangeOneInChest(pond.x, pond.y, 6, stone, 3, -1, 0);
    hands.CmdChangeOneInChest(pond.x, pond.y, FishPondManager::kFoodSlot, stone, 3, -1, 0);
    hands.CmdChangeOneInChest(pond.x, pond.y, 0, -1, 0, perch, 1);
    game->step(3);
    EXPECT_TRUE(record.slotEmpty(6));
    EXPECT_TRUE(record.slotEmpty(FishPondManager::kFoodSlot));
    EXPECT_EQ(record.idAt(0), perch) << "a fish leaves a pond by the rod alone";
    for (InventorySlot& slot : pockets->invSlots)
        if (slot.itemNo == stone) slot.empty();
    game->step(2);

    // The sea creature, picked from the pockets and put in the food place.
    int starSlot = -1;
    for (std::size_t i = 0; i < pockets->invSlots.size(); ++i)
        if (pockets->invSlots[i].itemNo == star) starSlot = static_cast<int>(i);
    ASSERT_GE(starSlot, 0);
    Object* bar = game->find("QuickBar");
    ASSERT_TRUE(bar && starSlot < bar->childCount());
    ASSERT_TRUE(game->tap(bar->child(starSlot)));
    game->step(2);
    ASSERT_EQ(pockets->dragSlot.itemNo, star) << "a sea creature may be picked up in a pond's window";
    ASSERT_TRUE(game->tap("ChestSlot22"));
    ASSERT_TRUE(game->waitFor([&] { return record.idAt(FishPondManager::kFoodSlot) == star; }, 30));
    game->step(2);
    EXPECT_TRUE(window.fishHappyMessage->activeInHierarchy());
    EXPECT_TRUE(window.noEggsMessage->activeInHierarchy());
    game->screenshot("pond_window_fed");
    window.closeChestInWindow();
    game->step(2);

    // The night's pass eats the food and lays the roe.
    world.doNextDayChange();
    ASSERT_TRUE(game->waitFor([&] { return record.slotEmpty(FishPondManager::kFoodSlot); }, 600));
    EXPECT_EQ(record.idAt(FishPondManager::kRoeSlot), roe);
    EXPECT_GE(record.stackAt(FishPondManager::kRoeSlot), 1);
    EXPECT_LE(record.stackAt(FishPondManager::kRoeSlot), FishPondManager::kRoePerFish);
    EXPECT_EQ(containers.GetAmountOfFishInPond(pond.x, pond.y), 5);

    // The roe is taken from the nursery into the pockets by two clicks.
    const int laid = record.stackAt(FishPondManager::kRoeSlot);
    game->hold("<Mouse>/rightButton", true);
    game->step(30);
    game->hold("<Mouse>/rightButton", false);
    ASSERT_TRUE(game->waitFor([&] { return window.chestWindowOpen; }, 30));
    game->step(2);
    EXPECT_TRUE(window.fishHungryMessage->activeInHierarchy()) << "the food is gone: hungry again";
    EXPECT_FALSE(window.noEggsMessage->activeInHierarchy());
    game->screenshot("pond_window_roe");
    ASSERT_TRUE(game->tap("ChestSlot23"));
    game->step(2);
    ASSERT_EQ(pockets->dragSlot.itemNo, roe);
    ASSERT_TRUE(game->tap(bar->child(3)));
    ASSERT_TRUE(game->waitFor([&] { return record.slotEmpty(FishPondManager::kRoeSlot); }, 30));
    game->step(2);
    EXPECT_EQ(pockets->getAmountOfItemInAllSlots(roe), laid);
}

} // namespace
} // namespace fm::test::guide
