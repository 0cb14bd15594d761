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

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kHerder = 7, kChick = 9, kAnimalHandling = 9;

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

TEST(AnimalStalls, AChickIsBoughtAtItsStallAndItsBoxWaitsByTheDoorUntilTakenHome) {
    FaultWatch faults;
    AnimalShopStage shop;
    ASSERT_TRUE(shop.ready());
    Game& game = shop.stage.game();
    Inventory& pockets = *Inventory::instance();
    ShopBuyDrop& chicks = *animalStall(4);
    ASSERT_EQ(chicks.animalKind(), kChick);
    ASSERT_TRUE(chicks.dummyAnimal->activeSelf()) << "the chick stands on its stall";
    const int price = chicks.animalPrice();
    ASSERT_GT(price, 0);
    EXPECT_EQ(chicks.priceTagText(), "<sprite=11>" + format::grouped(price));
    for (int slot = 5; slot <= 6; ++slot) {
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

    // Enough: offered, named and bought.
    pockets.changeWalletToLoad(price + 500);
    ASSERT_EQ(shop.ask(chicks), "HerderWantToBuyAnimal");
    game.screenshot("farm_animal_stall_offer");
    ASSERT_TRUE(choose(game, 0));
    ASSERT_TRUE(clickUntil(game, [] { return FarmAnimalMenu::farmAnimalMenuOpen(); }));
    FarmAnimalMenu& menu = *FarmAnimalMenu::menu;
    EXPECT_EQ(menu.animalCurrentlyBuying, kChick);
    EXPECT_EQ(menu.price(), price);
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

} // namespace
} // namespace fm::test
