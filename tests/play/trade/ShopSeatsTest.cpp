// The shops' own seats by the real keys, on the shipped island: in the salon the player faces the
// chair and presses Interact to sit; the host marks the chair taken, so nobody else can sit, and
// getting up frees it. In the food shop a seat is taken the same way and freed again, and the menu
// board shows the day's special. With FENMOOR_SHOTS set, both rooms are pictured.
#include "../player/PlayerStage.h"
#include "StandBefore.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/EntryExit.h"
#include "town/doors/LoadBuildingInsides.h"
#include "trade/foodshop/TuckshopManager.h"
#include "trade/foodshop/TuckshopSeat.h"
#include "trade/foodshop/TuckshopSpecialBoard.h"
#include "trade/salon/HairDresserSeat.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

/// Puts the building of `key` in front of the player and walks in through its door.
BuildingInterior* enter(PlayerStage& stage, const char* key, ivec2 at) {
    WorldManager& world = *WorldManager::instance();
    const TileObjectSettings* rules = nullptr;
    for (const TileObjectSettings& r : world.allObjectSettings)
        if (r.key == key) rules = &r;
    if (!rules) return nullptr;
    rules->placeMultiTiledObject(at.x, at.y, 1);
    world.refreshTileObjectsOnChunksInUse(at.x, at.y, false);
    LoadBuildingInsides* building = nullptr;
    const bool shown = stage.game().waitFor(
        [&] {
            for (TileObjectView* view : Scene::current().findObjectsOfType<TileObjectView>())
                if (view->xPos == at.x && view->yPos == at.y && view->tileObjectId == rules->tileObjectId)
                    building = view->object().get<LoadBuildingInsides>();
            return building && building->outsideDoor;
        },
        60);
    if (!shown) return nullptr;
    BuildingInterior* room = LoadBuildingInsides::interiorFor(at.x, at.y, rules->tileObjectLoadInside.shopFloor);
    building->outsideDoor->get<EntryExit>()->passThrough();
    // Through the door the controls wait for the way in to settle.
    stage.game().waitFor([] { return Inventory::instance()->CanMoveCharacter(); }, 300);
    stage.game().step(30);
    return room;
}

/// Stands the player a step behind a seat (the way in to a stool at a table), facing it, and presses
/// Interact.
void sitOn(PlayerStage& stage, const Object& seat) {
    standBefore(stage.player(), seat);
    stage.game().step(10);
    stage.game().hold("<Keyboard>/f", true);
    stage.game().step(30);
    stage.game().hold("<Keyboard>/f", false);
    stage.game().step(20);
}

void getUp(PlayerStage& stage) {
    stage.game().step(40);
    stage.game().hold("<Keyboard>/e", true);
    stage.game().step(2);
    stage.game().hold("<Keyboard>/e", false);
    stage.game().step(20);
}

TEST(ShopSeats, TheSalonChairAndAFoodShopSeatAreTakenByInteractAndFreedOnGettingUp) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    PlayerStage stage(2028, pictures);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(30);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    ASSERT_TRUE(stage.placeInOpen(6));
    Game& game = stage.game();
    CharPickUp& hands = *stage.player().get<CharPickUp>();
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 at = WorldManager::tileOf(stage.player().object().position()) + ivec2(-1, 3);

    ASSERT_TRUE(enter(stage, "salon", at));
    HairDresserSeat* chair = HairDresserSeat::seat;
    ASSERT_TRUE(chair) << "the salon's chair stands in its room";
    EXPECT_FALSE(sharer.hairDresserSeatOccupied.get());
    sitOn(stage, chair->object());
    EXPECT_TRUE(hands.sitting);
    EXPECT_TRUE(hands.sittingInHairDresserSeat);
    EXPECT_TRUE(sharer.hairDresserSeatOccupied.get()) << "the host marks the chair taken";
    EXPECT_TRUE(chair->occupied) << "so nobody else sits down";
    chair->spinChair();
    game.step(12);
    EXPECT_GT(chair->spinT, 0.0f);
    if (pictures) game.screenshot("salon_chair_seated");
    getUp(stage);
    EXPECT_FALSE(hands.sitting);
    EXPECT_FALSE(sharer.hairDresserSeatOccupied.get()) << "getting up frees the chair";
    EXPECT_FALSE(chair->occupied);

    TuckshopManager& shop = *TuckshopManager::manage;
    ASSERT_TRUE(enter(stage, "foodShop", at + ivec2(8, 0)));
    ASSERT_TRUE(shop.seats[0]) << "the food shop's seats register as its room appears";
    const TuckshopSpecialBoard* board = Scene::current().findObjectOfType<TuckshopSpecialBoard>();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->showing(), shop.specialItemId.get()) << "the board shows the special";
    sitOn(stage, shop.seats[0]->object());
    EXPECT_EQ(hands.sittingInTuckshopChair, 0);
    EXPECT_TRUE(shop.isSeatTaken(0));
    EXPECT_TRUE(shop.seats[0]->seatFull);
    if (pictures) game.screenshot("food_shop_seated");
    getUp(stage);
    EXPECT_FALSE(shop.isSeatTaken(0)) << "getting up frees the seat";
    EXPECT_EQ(hands.sittingInTuckshopChair, -1);
}

} // namespace
} // namespace fm::test
