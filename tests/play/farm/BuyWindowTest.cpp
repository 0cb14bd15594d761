// The buy-and-name window, as the animal seller's pup offer opens it for the biscuit-coated pup: it
// shows the kind with its coat and its price and offers a name. Emptied, the name is refused and the
// window stays; named and bought, the price is paid and the pup's box comes for the buyer; cancelled,
// nothing is paid. A save keeps the box with its pup inside.
#include "../saves/SaveStage.h"
#include "animals/farm/AnimalCarryBox.h"
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kPup = 19, kBiscuit = 2, kPupPrice = 2500;

std::vector<AnimalCarryBox*> boxes() {
    std::vector<AnimalCarryBox*> spawned;
    for (AnimalCarryBox* box : Scene::current().findObjectsOfType<AnimalCarryBox>())
        if (box->isSpawned()) spawned.push_back(box);
    return spawned;
}

TEST(BuyWindow, AnEmptyNameIsRefusedANamedPupIsPaidForAndItsBoxComes) {
    FaultWatch faults;
    TempFolder home;
    {
        Game game({.drawing = true, .home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Wren"));
        Inventory& pockets = *Inventory::instance();
        pockets.changeWallet(6000, false);
        game.step(30);
        const int before = pockets.wallet;

        FarmAnimalMenu::openAnimalMenu(kPup, kBiscuit);
        FarmAnimalMenu& menu = *FarmAnimalMenu::menu;
        ASSERT_TRUE(FarmAnimalMenu::farmAnimalMenuOpen());
        EXPECT_EQ(menu.animalKindText->text, "Biscuit Snufflepup");
        EXPECT_NE(menu.animalCostText->text.find("2,500"), std::string::npos) << menu.animalCostText->text;
        EXPECT_FALSE(menu.newAnimalName->text.empty()) << "a name is offered";
        ASSERT_TRUE(menu.buyAnimalImage);
        EXPECT_TRUE(menu.buyAnimalImage->renderTarget) << "the pup is drawn in the window";
        game.step(5);
        EXPECT_TRUE(game.screenshot("farm_buy_window"));

        // The offered name rubbed out by the keys: the buy button says no.
        ASSERT_TRUE(game.tap(menu.newAnimalName->objectPtr()));
        game.press("end");
        for (int i = 0; i < 30; ++i) game.press("backspace");
        ASSERT_EQ(menu.newAnimalName->text, "");
        ASSERT_TRUE(game.tap(menu.buyButton.get()));
        game.step(5);
        EXPECT_TRUE(FarmAnimalMenu::farmAnimalMenuOpen()) << "an empty name is refused and the window stays";
        EXPECT_EQ(pockets.wallet, before);
        EXPECT_TRUE(boxes().empty());

        // Named and bought.
        ASSERT_TRUE(game.tap(menu.newAnimalName->objectPtr()));
        Input::simulateText("Pudding");
        game.step(3);
        ASSERT_EQ(menu.newAnimalName->text, "Pudding");
        ASSERT_TRUE(game.tap(menu.buyButton.get()));
        ASSERT_TRUE(game.waitFor([] { return !boxes().empty(); }, 60)) << "the box comes";
        EXPECT_FALSE(FarmAnimalMenu::farmAnimalMenuOpen());
        EXPECT_EQ(pockets.wallet, before - kPupPrice);
        AnimalCarryBox& box = *boxes().front();
        EXPECT_EQ(box.animalId.get(), kPup);
        EXPECT_EQ(box.variation.get(), kBiscuit) << "the coat chosen in the talk";
        EXPECT_EQ(box.animalName.get(), "Pudding");
        ASSERT_EQ(box.pictures.size(), 2u);
        for (const Ref<Object>& plaque : box.pictures)
            EXPECT_TRUE(plaque && plaque->getInChildren<MeshRenderer>()) << "each wall carries the pup's likeness";
        game.step(20);
        EXPECT_TRUE(game.screenshot("farm_carry_box"));

        // Opened again and cancelled: nothing is paid.
        FarmAnimalMenu::openAnimalMenu(kPup, -1);
        ASSERT_TRUE(game.tap(menu.cancelButton.get()));
        game.step(5);
        EXPECT_FALSE(FarmAnimalMenu::farmAnimalMenuOpen());
        EXPECT_EQ(pockets.wallet, before - kPupPrice);
        EXPECT_EQ(boxes().size(), 1u);

        // A chick lives in a hen coop: the host sees how many stand free, none yet, in red.
        FarmAnimalMenu::openAnimalMenu(9, -1);
        ASSERT_TRUE(menu.shopBar && menu.shopBar->houseAmountText);
        EXPECT_TRUE(menu.shopBar->object().activeSelf());
        EXPECT_EQ(menu.shopBar->houseAmountText->text, "0");
        EXPECT_EQ(menu.shopBar->houseAmountText->color, glm::vec4(1, 0, 0, 1)) << "no free coop shows red";
        EXPECT_FALSE(menu.buyButton->activeSelf()) << "and a chick with nowhere to live is not offered";
        game.step(5);
        EXPECT_TRUE(game.screenshot("farm_buy_window_chick"));
        ASSERT_TRUE(game.tap(menu.cancelButton.get()));
        game.step(5);
        Platform::deliverAppPause(true);
    }
    // Saved and loaded, the box still holds its pup.
    Game again({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(again, 0));
    ASSERT_TRUE(again.waitForUnseen([] { return !boxes().empty(); }, 900)) << "the box comes back";
    const AnimalCarryBox& kept = *boxes().front();
    EXPECT_EQ(kept.animalId.get(), kPup);
    EXPECT_EQ(kept.variation.get(), kBiscuit);
    EXPECT_EQ(kept.animalName.get(), "Pudding");
}

} // namespace
} // namespace fm::test
