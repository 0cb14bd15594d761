// The animal seller's pup offer by real keys: the biscuit-coated pup is chosen with the arrows and
// Enter, the buy-and-name window opens for that coat, the name is typed and Buy clicked with the
// pointer; the price is paid, the pup's box comes for the buyer and the seller tells where it waits.
#include "../talk/TalkStage.h"
#include "../together/SharedIsland.h"
#include "animals/farm/AnimalCarryBox.h"
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationAssets.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kSeller = 7, kBiscuit = 2;

AnimalCarryBox* boxNamed(const std::string& name) {
    for (AnimalCarryBox* box : Scene::current().findObjectsOfType<AnimalCarryBox>())
        if (box->isSpawned() && box->animalName.get() == name) return box;
    return nullptr;
}

TEST(PupOffer, TheChosenCoatIsTheOneBoughtAndItsBoxComesForTheBuyer) {
    FaultWatch faults;
    CharMovement* player = hostByTheDock();
    ASSERT_TRUE(player);
    NPCAI* seller = bringToLife(kSeller, dock() + vec3(3, 0, 0));
    ASSERT_TRUE(seller);
    setIdleTasksAside(*seller);
    Inventory& pockets = *Inventory::instance();
    pockets.changeWallet(5000, false);
    const std::function<void()> step = [] { frame(); };
    ConversationManager& runner = *ConversationManager::manage;
    // The seller at its counter makes the offer.
    runner.TalkToNPC(seller, ConversationAssets::find("HerderPupOffer"), false, true);
    bool chose = false;
    for (int f = 0; f < 3000 && !FarmAnimalMenu::farmAnimalMenuOpen(); ++f) {
        if (runner.inOptionScreen && !runner.optionButtons.empty() && !chose) {
            for (int i = 0; i < 12; ++i) step();
            for (int k = 0; k < kBiscuit; ++k) tap("downArrow", step);
            tap("enter", step);
            chose = true;
            continue;
        }
        if (runner.conversationText && !runner.conversationText->text.empty() && runner.nextArrowBounce &&
            runner.nextArrowBounce->activeInHierarchy()) {
            Input::simulate("<Mouse>/leftButton", 1);
            step();
            Input::simulate("<Mouse>/leftButton", 0);
            for (int i = 0; i < 6; ++i) step();
            continue;
        }
        step();
    }
    ASSERT_TRUE(chose);
    ASSERT_TRUE(FarmAnimalMenu::farmAnimalMenuOpen()) << "the chosen pup's window opens";
    FarmAnimalMenu& menu = *FarmAnimalMenu::menu;
    EXPECT_EQ(menu.setAnimalVariation, kBiscuit) << "the coat the response talks about";
    EXPECT_EQ(menu.animalKindText->text, "Biscuit Snufflepup");

    const int before = pockets.wallet;
    ASSERT_TRUE(clickByPointer(step, menu.newAnimalName->objectPtr()));
    tap("end", step);
    for (int i = 0; i < 24; ++i) tap("backspace", step);
    Input::simulateText("Pudding");
    for (int i = 0; i < 3; ++i) step();
    ASSERT_EQ(menu.newAnimalName->text, "Pudding");
    ASSERT_TRUE(clickByPointer(step, menu.buyButton.get()));
    ASSERT_TRUE(runFor(120, [] { return boxNamed("Pudding") != nullptr; })) << "the box comes";
    EXPECT_EQ(pockets.wallet, before - menu.price());
    EXPECT_EQ(boxNamed("Pudding")->variation.get(), kBiscuit);
    EXPECT_TRUE(runFor(300, [&] {
        return runner.conversationToReadThrough && runner.conversationToReadThrough->name == "HerderPupBought";
    })) << "the seller tells where the box waits";
    readThrough(step);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
