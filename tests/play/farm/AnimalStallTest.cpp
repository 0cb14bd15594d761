// The animal shop's stalls by real input. Each animal stall shows its animal standing on it with its
// price; asking without the animal handling licence, or with too light a purse, the keeper says so
// and nothing moves. With both, she offers the animal, the buy-and-name window opens for its kind,
// and buying pays, shows the stall sold and makes the box at the shop's mark by the door, while the
// camera looks at it. Asking again while that box still waits in the shop, she says to take it home
// first. The next morning the animal is back on its stall, and a box left in the shop has been set
// by the door.
#include "animals/farm/AnimalCarryBox.h"
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Format.h"
#include "engine/ui/TextField.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "progression/licences/Licence.h"
#include "progression/licences/LicenceManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "support/ShopStage.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/LoadBuildingInsides.h"
#include "trade/ShopManager.h"
#include "trade/shop/ShopBuyDrop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kHerder = 7, kChick = 9, kAmbleback = 33, kAnimalHandling = 9;

ShopBuyDrop* animalStall(int slot) { return stallOfSlot(StallType::Animal, slot); }

std::vector<AnimalCarryBox*> boxes() {
    std::vector<AnimalCarryBox*> spawned;
    for (AnimalCarryBox* box : Scene::current().findObjectsOfType<AnimalCarryBox>())
        if (box->isSpawned() && !box->object().destroyPending()) spawned.push_back(box);
    return spawned;
}

/// Stands the player a step in front of the stall, facing it.
void standAt(CharMovement& player, const ShopBuyDrop& stall) {
    const vec3 ahead = stall.object().forward();
    const vec3 at = stall.object().position() + ahead * 1.3f + vec3(0, 0.2f, 0);
    player.object().setPosition(at);
    if (Rigidbody* body = player.MyRigidBody.get()) body->teleport(at);
    player.object().setEulerAngles({0, glm::degrees(std::atan2(-ahead.x, -ahead.z)), 0});
}

/// The animal shop and its herder, the chick standing on its stall.
struct AnimalShopStage : ShopStage {
    AnimalShopStage() : ShopStage(2047, "InteriorAnimalShop", kHerder, Locations::Animal_Shop) {}
    NPCAI*& herder = keeper;

    bool ready() {
        return ShopStage::ready() &&
               stage.game().waitFor([] { return animalStall(4) && animalStall(4)->dummyAnimal; }, 900);
    }

    /// Asks at the stall by the Interact key and returns the keeper's answer.
    std::string ask(ShopBuyDrop& stall) {
        Game& game = stage.game();
        standAt(stage.player(), stall);
        game.step(20);
        if (!keepCounter()) return "not at work";
        pressInteract(game);
        // The runner picks what she says a few frames after the talk opens.
        game.waitFor([] { return ConversationManager::IsConversationActive(); }, 300);
        game.step(20);
        return talkName();
    }
};

const ivec2 kCoopTile{123, 45}, kBarnTile{127, 45};

/// A house of a kind put up on the island where the host registers it, as placing one does.
void putUpHouse(ivec2 tile, const char* objectKey) {
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId(objectKey), tile.x, tile.y);
}

/// Asks at an animal stall, takes the keeper's offer and waits for the buy-and-name window.
::testing::AssertionResult openBuyWindow(AnimalShopStage& shop, ShopBuyDrop& stall) {
    Game& game = shop.stage.game();
    if (const std::string said = shop.ask(stall); said != "HerderWantToBuyAnimal")
        return ::testing::AssertionFailure() << "she said " << said;
    if (!choose(game, 0) || !clickUntil(game, [] { return FarmAnimalMenu::farmAnimalMenuOpen(); }))
        return ::testing::AssertionFailure() << "no window";
    return ::testing::AssertionSuccess();
}

/// The animal shop stands with its herder at the counter.
class AnimalStalls : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(shop.ready()); }
    FaultWatch faults;
    AnimalShopStage shop;
    Game& game = shop.stage.game();
};

TEST_F(AnimalStalls, AChickIsBoughtAtItsStallAndItsBoxWaitsByTheDoorUntilTakenHome) {
    Inventory& pockets = *Inventory::instance();
    ShopBuyDrop& chicks = *animalStall(4);
    ASSERT_EQ(chicks.animalKind(), kChick);
    ASSERT_TRUE(chicks.dummyAnimal->activeSelf()) << "the chick stands on its stall";
    const int price = chicks.animalPrice();
    ASSERT_GT(price, 0);
    EXPECT_EQ(chicks.priceTagText(), "<sprite=11>" + format::grouped(price));
    for (int slot = 5; slot <= 7; ++slot) {
        ASSERT_TRUE(animalStall(slot)) << slot;
        EXPECT_GT(animalStall(slot)->animalKind(), 0) << "every animal stall sells a kind that can be owned";
    }

    // No licence: she says so.
    Licence& handling = *LicenceManager::licence(kAnimalHandling);
    handling.currentLevel = 0;
    pockets.changeWalletToLoad(price + 500);
    EXPECT_EQ(shop.ask(chicks), "HerderAnimalNeedsLicence");
    ASSERT_TRUE(readToTheEnd(game));

    // Licensed, but too light a purse.
    handling.currentLevel = 1;
    pockets.changeWalletToLoad(price - 1);
    EXPECT_EQ(shop.ask(chicks), "HerderAnimalNotEnoughMoney");
    ASSERT_TRUE(readToTheEnd(game));
    EXPECT_EQ(pockets.wallet, price - 1);

    // The money for it but no coop on the island: the window shows none free, in red, and offers no
    // buy button; cancelled, nothing is paid.
    pockets.changeWalletToLoad(price + 500);
    ASSERT_TRUE(openBuyWindow(shop, chicks));
    FarmAnimalMenu& menu = *FarmAnimalMenu::menu;
    EXPECT_EQ(menu.shopBar->houseAmountText->text, "0");
    EXPECT_FALSE(menu.buyButton->activeSelf()) << "no house free, no buy button";
    ASSERT_TRUE(game.tap(menu.cancelButton.get()));
    ASSERT_TRUE(game.waitFor([] { return talkName() == "HerderPupCancelled"; }, 300)) << talkName();
    ASSERT_TRUE(readToTheEnd(game));
    EXPECT_EQ(pockets.wallet, price + 500);

    // A coop put up, and enough: offered, named and bought.
    putUpHouse(kCoopTile, "henCoopPlaced");
    ASSERT_TRUE(openBuyWindow(shop, chicks));
    game.screenshot("farm_animal_stall_offer");
    EXPECT_EQ(menu.animalCurrentlyBuying, kChick);
    EXPECT_EQ(menu.price(), price);
    EXPECT_EQ(menu.shopBar->houseAmountText->text, "1");
    EXPECT_TRUE(menu.buyButton->activeSelf());
    ASSERT_TRUE(game.tap(menu.newAnimalName->objectPtr()));
    game.press("end");
    for (int i = 0; i < 30; ++i) game.press("backspace");
    Input::simulateText("Nugget");
    game.step(3);
    ASSERT_TRUE(game.tap(menu.buyButton.get()));
    ASSERT_TRUE(game.waitFor([] { return !boxes().empty(); }, 120)) << "the box comes";
    EXPECT_EQ(pockets.wallet, 500);
    AnimalCarryBox& box = *boxes().front();
    EXPECT_EQ(box.animalId.get(), kChick);
    EXPECT_EQ(box.animalName.get(), "Nugget");
    ASSERT_TRUE(menu.spawnFarmAnimalPos) << "the shop's mark by the door";
    EXPECT_LT(glm::length(box.object().position() - menu.spawnFarmAnimalPos->position()), 1.5f)
        << "the box is made at the shop's mark";
    EXPECT_FALSE(chicks.dummyAnimal->activeSelf()) << "the stall shows sold";
    EXPECT_NE(chicks.priceTagText().find("Sold"), std::string::npos);
    ASSERT_TRUE(game.waitFor([] { return ShopManager::manage->slot(4, 4)->hasBeenSold; }, 120));
    ASSERT_TRUE(game.waitFor([] { return talkName() == "HerderAnimalBought"; }, 300)) << talkName();
    EXPECT_EQ(CameraController::control->followTransform.get(), menu.spawnFarmAnimalPos.get())
        << "the camera looks at the box while she talks";
    game.step(30);
    game.screenshot("farm_animal_stall_box");
    ASSERT_TRUE(readToTheEnd(game));
    game.step(5);
    EXPECT_EQ(CameraController::control->followTransform.get(), shop.stage.player().objectPtr())
        << "and back at the player once she is done";

    // While the box waits in the shop, she will not sell another.
    ShopBuyDrop& calves = *animalStall(5);
    pockets.changeWalletToLoad(calves.animalPrice() + 10);
    handling.currentLevel = handling.maxLevel;
    EXPECT_EQ(shop.ask(calves), "HerderAnimalAlreadyInShop");
    ASSERT_TRUE(readToTheEnd(game));
    EXPECT_TRUE(calves.dummyAnimal->activeSelf());

    // Nudged across the floor and left overnight: by morning it waits by the door, and the chick's
    // stall has a chick again.
    box.object().setPosition(shop.room->object().position() + vec3(-2.5f, 0.6f, 4.6f));
    if (Rigidbody* body = box.object().get<Rigidbody>()) body->teleport(box.object().position());
    game.step(20);
    WorldManager::instance()->changeDayEvent.raise();
    game.step(20);
    EXPECT_LT(glm::length(box.object().position() - menu.spawnFarmAnimalPos->position()), 1.0f)
        << "the box waits by the door";
    EXPECT_TRUE(chicks.dummyAnimal->activeSelf()) << "the stall is stocked again";
    game.screenshot("farm_animal_stalls_morning");
}

// The ambleback, the mount, has its own stall. It takes the highest animal handling licence and a free
// barn; with both, the host buys one there by real input and its box waits at the shop's mark.
TEST_F(AnimalStalls, TheAmblebackIsSoldAtItsStallToAHolderOfTheHighestLicence) {
    Inventory& pockets = *Inventory::instance();
    ShopBuyDrop* mounts = animalStall(7);
    ASSERT_TRUE(mounts) << "the ambleback has a stall";
    ASSERT_EQ(mounts->animalKind(), kAmbleback);
    ASSERT_TRUE(game.waitFor([&] { return mounts->dummyAnimal && mounts->dummyAnimal->activeSelf(); }, 300))
        << "the ambleback stands on its stall";
    const int price = mounts->animalPrice();
    ASSERT_GT(price, 0);
    EXPECT_EQ(mounts->priceTagText(), "<sprite=11>" + format::grouped(price));
    standAt(shop.stage.player(), *mounts);
    game.step(30);
    game.screenshot("farm_animal_stall_ambleback");

    Licence& handling = *LicenceManager::licence(kAnimalHandling);
    pockets.changeWalletToLoad(price + 100);
    handling.currentLevel = 2;
    EXPECT_EQ(shop.ask(*mounts), "HerderAnimalNeedsLicence") << "two levels are not enough";
    ASSERT_TRUE(readToTheEnd(game));

    handling.currentLevel = 3;
    putUpHouse(kBarnTile, "cowBarnPlaced");
    ASSERT_TRUE(openBuyWindow(shop, *mounts));
    FarmAnimalMenu& menu = *FarmAnimalMenu::menu;
    EXPECT_EQ(menu.animalCurrentlyBuying, kAmbleback);
    EXPECT_EQ(menu.shopBar->houseAmountText->text, "1") << "the barn stands free for it";
    EXPECT_TRUE(menu.buyButton->activeSelf());
    game.step(5);
    game.screenshot("farm_buy_window_ambleback");
    ASSERT_TRUE(game.tap(menu.buyButton.get()));
    ASSERT_TRUE(game.waitFor([] { return !boxes().empty(); }, 120)) << "the box comes";
    EXPECT_EQ(boxes().front()->animalId.get(), kAmbleback);
    EXPECT_EQ(pockets.wallet, 100);
    EXPECT_FALSE(mounts->dummyAnimal->activeSelf()) << "the stall shows sold";
    ASSERT_TRUE(readToTheEnd(game));
}

} // namespace
} // namespace fm::test
