// The general store's stalls by real input: the player walks up to a stall, presses Interact, and the
// keeper offers the item at its price; agreeing takes the money, hands the tool over and shows the
// stall sold, and the task of buying a tool ticks. A purse too light is refused with nothing moved;
// seeds are bought by the piece through the amount picker, and a recipe for its price alone. The next
// morning every stall is stocked again. Pictures of the stocked shop, the offer with the picker and the sold stall land
// in build/shots.
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraFacing.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Format.h"
#include "items/catalogue/CropPricing.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "progression/licences/LicenceManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "support/ShopStage.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/LoadBuildingInsides.h"
#include "trade/LiveInKeepers.h"
#include "trade/ShopManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/OptionAmount.h"
#include "trade/shop/ShopBuyDrop.h"
#include "trade/shop/SpriteLookAtCam.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace fm::test {
namespace {

constexpr int kGrocer = 1;

/// Stands the player a step in front of the stall, facing it.
void standAt(CharMovement& player, const ShopBuyDrop& stall) {
    const vec3 at = stall.object().position() + vec3(0, 0.2f, -1.3f);
    player.object().setPosition(at);
    if (Rigidbody* body = player.MyRigidBody.get()) body->teleport(at);
    player.object().setEulerAngles({0, 0, 0});
}

/// The general store and its grocer unless a test picks another shop, its stalls stocked.
struct StoreStage : ShopStage {
    StoreStage() : ShopStage(2031, "InteriorGeneralStore", kGrocer, Locations::Johns_Goods) {}
    NPCAI*& grocer = keeper;

    bool ready() {
        if (!ShopStage::ready()) return false;
        return stage.game().waitFor(
            [this] {
                return keeperNo != kGrocer ||
                       (stallOfSlot(StallType::JohnsGoods, 0) && stallOfSlot(StallType::JohnsGoods, 0)->myItemId >= 0);
            },
            900);
    }
};

/// At the keeper's counter, asks about the stall the player stands at and agrees to buy; the keeper's
/// answer is returned.
std::string agreeAtCounter(Game& game, StoreStage& store, const char* offer = "BuyWantToBuy") {
    if (!store.keepCounter()) return "keeper away";
    pressInteract(game);
    if (!game.waitFor([offer] { return optionsShown() && talkName() == offer; }, 600)) return "no offer: " + talkName();
    if (!choose(game, 0)) return "no choice";
    game.waitFor([offer] { return talkName() != offer; }, 300);
    const std::string answer = talkName();
    readToTheEnd(game);
    return answer;
}

/// Walks up to a stall, asks at it and agrees to buy; the keeper's answer is returned.
std::string askAndAgree(Game& game, StoreStage& store, const ShopBuyDrop& stall, const char* offer = "BuyWantToBuy") {
    standAt(store.stage.player(), stall);
    game.step(40);
    return agreeAtCounter(game, store, offer);
}

TEST(ShopStalls, AToolIsBoughtFromTheGeneralStoreAndItsStallShowsSoldUntilMorning) {
    FaultWatch faults;
    StoreStage store;
    ASSERT_TRUE(store.ready());
    Game& game = store.stage.game();
    CharMovement& player = store.stage.player();
    Inventory& pockets = *Inventory::instance();
    ShopBuyDrop& axeStall = *stallOfSlot(StallType::JohnsGoods, 0);
    const int axe = pockets.idOfKey("copperAxe");
    ASSERT_EQ(axeStall.myItemId, axe);
    const int price = axeStall.getSellPrice();
    EXPECT_EQ(price, pockets.item(axe)->value * 2);
    EXPECT_NE(axeStall.priceTagText().find(format::grouped(price)), std::string::npos) << axeStall.priceTagText();
    standAt(player, axeStall);
    game.step(10);
    game.screenshot("shop_general_store");

    // A purse too light: refused, and nothing moves.
    pockets.changeWalletToLoad(price - 1);
    ASSERT_EQ(agreeAtCounter(game, store), "BuyNotEnoughMoney");
    EXPECT_EQ(pockets.wallet, price - 1);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(axe), 0);
    EXPECT_EQ(axeStall.myItemId, axe) << "a refused purchase leaves the stall stocked";

    // Enough money: the axe is handed over and the stall is sold.
    pockets.changeWalletToLoad(price + 100);
    game.step(30);
    ASSERT_EQ(agreeAtCounter(game, store), "BuyHasEnoughMoney");
    EXPECT_EQ(pockets.wallet, 100);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(axe) > 0 ? 1 : 0, 1) << "the axe is in the pockets";
    EXPECT_EQ(axeStall.myItemId, -1);
    ASSERT_TRUE(game.waitFor([] { return ShopManager::manage->slot(0, 0)->hasBeenSold; }, 120))
        << "the host marks the slot sold";
    game.step(10);
    game.screenshot("shop_stall_sold");

    // Seeds by the piece: the picker opens beside the options and three are bought.
    ShopBuyDrop& seeds = *stallOfSlot(StallType::JohnsGoods, 5);
    ASSERT_GE(seeds.myItemId, 0) << "the season's seeds are on offer";
    const auto facts = CropPricing::factsOf(*pockets.item(seeds.myItemId));
    ASSERT_TRUE(facts && facts->needsTilledSoil);
    pockets.changeWalletToLoad(10000);
    standAt(player, seeds);
    game.step(40);
    ASSERT_TRUE(store.keepCounter()) << "talking to " << store.grocer->talkingTo.get() << " working "
                                     << store.grocer->isAtWork() << " agent "
                                     << NPCManager::manage->getMapAgentForNPC(kGrocer)->isAtWork();
    pressInteract(game);
    ASSERT_TRUE(game.waitFor([] { return optionsShown() && talkName() == "BuyWantToBuy"; }, 600))
        << talkName() << " front " << (ShopBuyDrop::inFront(player.object()) == &seeds) << " talk "
        << seeds.canTalkToKeeper() << " work " << seeds.isKeeperWorking() << " active "
        << ConversationManager::IsConversationActive();
    OptionAmount& amount = *OptionAmount::amount;
    ASSERT_TRUE(amount.window->activeInHierarchy()) << "the amount picker shows with the options";
    game.step(45);
    ASSERT_TRUE(game.tap(amount.upButton.get()));
    game.step(5);
    ASSERT_TRUE(game.tap(amount.upButton.get()));
    game.step(5);
    EXPECT_EQ(amount.getSelectedAmount(), 3);
    // The arrow keys step the number too, right up and left down.
    for (const char* key : {"<Keyboard>/rightArrow", "<Keyboard>/rightArrow", "<Keyboard>/leftArrow"}) {
        Input::simulate(key, 1);
        game.step(2);
        Input::simulate(key, 0);
        game.step(2);
    }
    EXPECT_EQ(amount.getSelectedAmount(), 4);
    game.screenshot("shop_amount_picker");
    // The stall stands by the front wall: the talk's camera looks over the sill behind the player's
    // back, not pulled up against the back of the player's head.
    const CameraController& rig = *CameraController::control;
    EXPECT_GT(glm::distance(rig.cameraTrans->position(), rig.Camera_Y->position()), 3.0f);
    const int seedPrice = seeds.getSellPrice();
    const int seedsBefore = pockets.getAmountOfItemInAllSlots(seeds.myItemId);
    const int seedId = seeds.myItemId;
    ASSERT_TRUE(choose(game, 0));
    ASSERT_TRUE(game.waitFor([] { return talkName() == "BuyHasEnoughMoney"; }, 300)) << talkName();
    EXPECT_FALSE(amount.window->activeInHierarchy()) << "the picker closes once an option is chosen";
    ASSERT_TRUE(readToTheEnd(game));
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(seedId), seedsBefore + 4);
    EXPECT_EQ(pockets.wallet, 10000 - 4 * seedPrice);
    EXPECT_EQ(seeds.myItemId, seedId) << "a stall selling by the piece stays stocked";

    // The next morning the sold stall is stocked again.
    WorldManager::instance()->changeDayEvent.raise();
    game.step(5);
    EXPECT_FALSE(ShopManager::manage->slot(0, 0)->hasBeenSold);
    EXPECT_EQ(axeStall.myItemId, axe);
}

TEST(ShopStalls, PermitPointsLicencesAndFullPocketsAreAnsweredAsTheyShouldBe) {
    FaultWatch faults;
    StoreStage store;
    ASSERT_TRUE(store.ready());
    Game& game = store.stage.game();
    Inventory& pockets = *Inventory::instance();
    NPCStatus& grocer = *NPCManager::status(kGrocer);

    // A permit-point stall: the money price over 500 in points, one piece whatever the picker last showed.
    ShopBuyDrop& pointsStall = *stallOfSlot(StallType::JohnsGoods, 4);
    pointsStall.stall.usesPermitPoints = true;
    pointsStall.createItem(pockets.idOfKey("tinAxe"));
    const int points = pointsStall.getSellPrice() / 500;
    ASSERT_GT(points, 0);
    OptionAmount::amount->selectedAmount = 7; // left over from an earlier purchase by the piece
    PermitPointsManager::spendPoints(PermitPointsManager::getCurrentPoints());
    PermitPointsManager::addPoints(points - 1);
    EXPECT_EQ(askAndAgree(game, store, pointsStall), "BuyNotEnoughMoney");
    EXPECT_EQ(PermitPointsManager::getCurrentPoints(), points - 1);
    PermitPointsManager::addPoints(1);
    const int spentBefore = grocer.moneySpentAtStore;
    const int tin = pointsStall.myItemId;
    EXPECT_EQ(askAndAgree(game, store, pointsStall), "BuyHasEnoughMoney");
    EXPECT_EQ(PermitPointsManager::getCurrentPoints(), 0);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(tin) > 0, true);
    EXPECT_EQ(grocer.moneySpentAtStore - spentBefore, pointsStall.stall.priceMultiplier * pockets.item(tin)->value * 2)
        << "the keeper is credited one piece, not the picker's leftover number";

    // An iron axe needs its licence.
    ShopBuyDrop& iron = *stallOfSlot(StallType::JohnsGoods, 8);
    iron.createItem(pockets.idOfKey("ironAxe"));
    ASSERT_FALSE(pockets.item(iron.myItemId)->checkIfCanBuy());
    pockets.changeWalletToLoad(100000);
    standAt(store.stage.player(), iron);
    game.step(40);
    ASSERT_TRUE(store.keepCounter());
    pressInteract(game);
    ASSERT_TRUE(game.waitFor([] { return talkName() == "BuyNeedsLicence"; }, 600)) << talkName();
    ASSERT_TRUE(readToTheEnd(game));
    EXPECT_EQ(pockets.wallet, 100000);

    // Pockets full: refused, nothing paid, the stall keeps its goods.
    const int filler = pockets.idOfKey("copperPickaxe");
    for (InventorySlot& slot : pockets.invSlots) slot.updateSlotContentsAndRefresh(filler, 1);
    ShopBuyDrop& can = *stallOfSlot(StallType::JohnsGoods, 3);
    const int canItem = can.myItemId;
    EXPECT_EQ(askAndAgree(game, store, can), "BuyNoRoomInPockets");
    EXPECT_EQ(pockets.wallet, 100000);
    EXPECT_EQ(can.myItemId, canItem);
}

TEST(ShopStalls, TheClothesShopDressesItsGarmentsOnDummiesAndItsHatsOnStands) {
    FaultWatch faults;
    StoreStage shop;
    shop.interior = "InteriorClothesShop";
    shop.keeperNo = 4;
    shop.location = Locations::Cloth_Shop;
    ASSERT_TRUE(shop.ready());
    Game& game = shop.stage.game();
    const Inventory& pockets = *Inventory::instance();
    ASSERT_TRUE(game.waitFor(
        [] {
            for (ShopBuyDrop* s : ShopBuyDrop::all())
                if (s->stall.myStallType == StallType::Clothing && s->myItemId >= 0) return true;
            return false;
        },
        600));
    int dressed = 0;
    for (ShopBuyDrop* s : ShopBuyDrop::all()) {
        if (s->stall.myStallType != StallType::Clothing || s->myItemId < 0) continue;
        const InventoryItem& item = *pockets.item(s->myItemId);
        if (!item.equipable || !item.equipable->cloths) continue;
        const ClothingDisplay* dummy = s->object().getInChildren<ClothingDisplay>();
        ASSERT_TRUE(dummy) << item.key << " stands on a dummy";
        const Equipable& worn = *item.equipable;
        const char* kind = worn.hat || worn.face ? "head" : worn.shoes ? "shoes" : worn.pants ? "pants" : "shirt";
        EXPECT_TRUE(dummy->wearing(kind)) << item.key << " is worn as " << kind;
        ++dressed;
    }
    EXPECT_GT(dressed, 3) << "the shop's garments are shown worn";
    standAt(shop.stage.player(), *ShopBuyDrop::all().front());
    game.step(20);
    game.screenshot("shop_clothes_dummies");

    // The stall with a standing mirror shows its garment again in the glass, and loses it when sold.
    ShopBuyDrop* mirrored = nullptr;
    for (ShopBuyDrop* s : ShopBuyDrop::all())
        if (s->copyTo()) mirrored = s;
    ASSERT_TRUE(mirrored) << "a clothes stall stands a mirror";
    ASSERT_GE(mirrored->myItemId, 0);
    const Object* copy = mirrored->copyTo()->copy();
    ASSERT_TRUE(copy);
    const ClothingDisplay* reflected = copy->getInChildren<ClothingDisplay>();
    ASSERT_TRUE(reflected);
    EXPECT_TRUE(reflected->wearing("shirt")) << "the reflection wears the stall's shirt";
    standAt(shop.stage.player(), *mirrored);
    game.step(20);
    game.screenshot("shop_clothes_mirror");
    mirrored->sold(false);
    game.step(2);
    EXPECT_FALSE(mirrored->copyTo()->copy()) << "a sold garment leaves the glass too";
}

TEST(ShopStalls, ASeedKeptOutOfTheShopsIsNeverStockedByTheSeedStall) {
    FaultWatch faults;
    StoreStage store;
    ASSERT_TRUE(store.ready());
    ShopBuyDrop& seeds = *stallOfSlot(StallType::JohnsGoods, 5);
    ASSERT_GE(seeds.myItemId, 0);
    WorldManager& world = *WorldManager::instance();
    const InventoryItem& kept = *Inventory::instance()->item(seeds.myItemId);
    TileObjectSettings& rules =
        world.allObjectSettings[static_cast<std::size_t>(ObjectTables::objectId(kept.placeable))];
    rules.growth.canAppearInShops = false;
    const int week = world.week, day = world.day;
    std::set<int> stocked;
    for (int w = 1; w <= 4; ++w)
        for (int d = 1; d <= 7; ++d) {
            world.week = w, world.day = d;
            seeds.changeItem();
            stocked.insert(seeds.myItemId);
        }
    EXPECT_FALSE(stocked.count(kept.getItemId())) << kept.key << " was stocked";
    EXPECT_GE(stocked.size(), 2u) << "the season's other seeds are stocked instead";
    rules.growth.canAppearInShops = true;
    world.week = week, world.day = day;
    seeds.changeItem();
}

/// The floating picture over a stall, if it shows one.
SpriteLookAtCam* pictureOn(const ShopBuyDrop& stall) { return stall.object().getInChildren<SpriteLookAtCam>(); }

TEST(ShopStalls, PictureStallsFloatTheirGoodsFacingTheCameraAndFadeWithDistance) {
    FaultWatch faults;
    StoreStage shop;
    shop.interior = "InteriorFurnitureShop";
    shop.keeperNo = liveinkeepers::keeperOf(Locations::Furniture_Shop);
    shop.location = Locations::Furniture_Shop;
    ASSERT_GE(shop.keeperNo, 0);
    ASSERT_TRUE(shop.ready());
    Game& game = shop.stage.game();
    ShopBuyDrop* paper = nullptr;
    ASSERT_TRUE(game.waitFor(
        [&] {
            for (ShopBuyDrop* s : ShopBuyDrop::all())
                if (s->stall.wallPaperOnly && s->myItemId >= 0) paper = s;
            return paper != nullptr;
        },
        600));
    SpriteLookAtCam* picture = pictureOn(*paper);
    ASSERT_TRUE(picture) << "wallpaper floats as a picture";
    EXPECT_EQ(picture->shownItem(), paper->myItemId);
    EXPECT_FALSE(picture->isBluePrint);
    EXPECT_NEAR(picture->object().localPosition().y, 1.7f, 1e-4f);

    // Near the stall it fades in and bobs within its swing; the card behind turns to the camera.
    standAt(shop.stage.player(), *paper);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60 * 7; ++i) {
        game.step(1);
        if (i > 60) {
            const float y = picture->spriteRen->object().localPosition().y - picture->startingPos.y;
            low = std::min(low, y), high = std::max(high, y);
        }
    }
    EXPECT_EQ(picture->spriteRen->colour.w, 1.0f) << "faded in";
    // The icon is drawn only where there is drawing; without it the picture stays hidden.
    EXPECT_EQ(picture->spriteRen->enabled(), Renderer::ready());
    EXPECT_GE(low, -SpriteLookAtCam::kBob - 1e-3f);
    EXPECT_LE(high, SpriteLookAtCam::kBob + 1e-3f);
    EXPECT_GT(high - low, SpriteLookAtCam::kBob) << "a six-second swing covers most of the bob within seven";
    game.screenshot("shop_floating_pictures");

    // Out of the camera's reach it fades away and hides.
    const vec3 far = paper->object().position() + vec3(0, 0, -picture->spriteViewDistance - 30);
    shop.stage.player().object().setPosition(far);
    if (Rigidbody* body = shop.stage.player().MyRigidBody.get()) body->teleport(far);
    ASSERT_TRUE(game.waitFor([&] { return picture->spriteRen->colour.w == 0.0f; }, 240)) << "faded out";
    game.step(2);
    EXPECT_FALSE(picture->spriteRen->enabled());
}

TEST(ShopStalls, TheRecipeStallShowsItsRecipeOnABlueprintSheetAndSellsItForItsPriceAlone) {
    FaultWatch faults;
    StoreStage store;
    ASSERT_TRUE(store.ready());
    Game& game = store.stage.game();
    ShopBuyDrop& recipes = *stallOfSlot(StallType::JohnsGoods, 9);
    ASSERT_TRUE(game.waitFor([&] { return recipes.myItemId >= 0; }, 600));
    SpriteLookAtCam* picture = pictureOn(recipes);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isBluePrint);
    EXPECT_EQ(picture->shownItem(), recipes.myItemId);
    EXPECT_TRUE(picture->bluePrintBackdrop->activeSelf());
    EXPECT_EQ(picture->spriteRen->colour, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(picture->spriteRen->object().parent(), picture->blueprintSpriteSpot.get());
    standAt(store.stage.player(), recipes);
    game.step(20);
    game.screenshot("shop_recipe_blueprint");

    // Bought by Interact: the recipe's price only, the recipe learnt through the received-items window,
    // no item in the pockets, and the stall sold, its sheet gone with the recipe.
    Inventory& pockets = *Inventory::instance();
    const int recipe = recipes.myItemId;
    ASSERT_FALSE(CharLevelManager::checkIfUnlocked(recipe));
    const int price = ShopBuyDrop::getRecipePrice();
    pockets.changeWalletToLoad(price + 50);
    ASSERT_EQ(agreeAtCounter(game, store, "BuyWantRecipe"), "BuyHasEnoughMoney");
    ASSERT_TRUE(clickUntil(game, [&] { return CharLevelManager::checkIfUnlocked(recipe); })) << "the recipe is learnt";
    EXPECT_EQ(pockets.wallet, 50) << "one charge, the recipe's price";
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(recipe), 0) << "a recipe is no item";
    EXPECT_EQ(recipes.myItemId, -1);
    game.step(2);
    EXPECT_FALSE(pictureOn(recipes));
}

} // namespace
} // namespace fm::test
