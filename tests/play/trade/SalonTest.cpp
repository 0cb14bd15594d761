// The salon by the keys and the mouse, with its hairdresser at work: the player sits in the chair by
// Interact, the hairdresser asks what it shall be, and the haircut window's buttons try a new style.
// Confirming without the price puts the old style back and neither charges the player nor credits the
// hairdresser; with the price it keeps the new style and credits her. The mirror changes the face for
// nothing. With FENMOOR_SHOTS set, the haircut window and the mirror are pictured.
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "BankStage.h"
#include "StandBefore.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCStatus.h"
#include "support/FaultWatch.h"
#include "trade/salon/HairDresserMenu.h"
#include "trade/salon/HairDresserSeat.h"

#include "engine/render/Light.h"
#include "looks/creation/CharacterCreatorScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace fm::test {
namespace {

/// Sits in the chair by Interact and takes the hairdresser's option `option`; whether its window came.
bool sitAndAskFor(ChestStage& stage, int option, const std::function<bool()>& opened) {
    Game& game = stage.game();
    CharPickUp& hands = *stage.player()->get<CharPickUp>();
    for (int tries = 0; tries < 3 && !hands.sittingInHairDresserSeat; ++tries) {
        standBefore(*stage.player(), HairDresserSeat::seat->object());
        game.step(10);
        stage.pressInteract();
        game.step(20);
    }
    if (!hands.sittingInHairDresserSeat) return false;
    if (!clickUntil(game, [] { return optionsShown() && talkName() == "SalonChairSeated"; })) return false;
    if (!choose(game, option)) return false;
    return game.waitFor(opened, 600);
}

TEST(Salon, AHaircutWithoutThePriceIsRefusedAndCreditsNothingOneWithItIsKeptAndTheMirrorIsFree) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    ChestStage stage(pictures, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    ASSERT_TRUE(keeperAtWorkIn(stage, "salon", Locations::Barber, HairDresserMenu::hairdresserNpc))
        << "the hairdresser never came to work";
    ASSERT_TRUE(HairDresserSeat::seat) << "the salon's chair stands in its room";
    Game& game = stage.game();
    const auto step = [&] { stage.step(); };
    Inventory& pockets = *Inventory::instance();
    HairDresserMenu& salon = *HairDresserMenu::menu;
    EquipItemToChar& looks = *pockets.localChar.get();
    CharPickUp& hands = *stage.player()->get<CharPickUp>();
    NPCStatus& hairdresser = *NPCManager::status(HairDresserMenu::hairdresserNpc);

    struct Case {
        const char* what;
        int wallet;
        bool paid;
    };
    for (const Case& c : {Case{"a purse short of the price", 4999, false}, Case{"exactly the price", 5000, true}}) {
        SCOPED_TRACE(c.what);
        pockets.changeWalletToLoad(c.wallet);
        const int hairBefore = pockets.playerHair, credited = hairdresser.moneySpentAtStore;
        ASSERT_TRUE(sitAndAskFor(stage, 0, [&] { return salon.hairMenuOpen; }));
        ASSERT_TRUE(clickByPointer(step, salon.nextButton.get()));
        const int tried = salon.showingHair;
        EXPECT_NE(tried, hairBefore);
        EXPECT_TRUE(game.waitFor([&] { return looks.hairId.get() == tried; }, 60)) << "the tried style shows";
        if (pictures && !c.paid) {
            game.step(240); // the chair's close-up settles before the picture
            game.screenshot("salon_haircut");
        }
        ASSERT_TRUE(clickByPointer(step, salon.confirmButton.get(), 30));
        EXPECT_FALSE(salon.hairMenuOpen);
        EXPECT_FALSE(hands.sittingInHairDresserSeat) << "the player gets up";
        EXPECT_EQ(pockets.wallet, c.paid ? 0 : c.wallet);
        EXPECT_EQ(pockets.playerHair, c.paid ? tried : hairBefore);
        EXPECT_TRUE(game.waitFor([&] { return looks.hairId.get() == pockets.playerHair; }, 60))
            << "the kept style shows";
        EXPECT_EQ(hairdresser.moneySpentAtStore, credited + (c.paid ? HairDresserMenu::hairdresserCredit : 0));
        game.waitFor([] { return !ConversationManager::IsConversationActive(); }, 600);
        game.step(30);
    }

    // The mirror: a new pair of eyes, applied, for nothing.
    pockets.changeWalletToLoad(300);
    const int eyes = pockets.playerEyes;
    ASSERT_TRUE(sitAndAskFor(stage, 2, [&] { return salon.mirrorOpen; }));
    // The glass shows the player posed by the character creator, and the salon's light is down.
    const CharacterCreatorScript& creator = *CharacterCreatorScript::create;
    EXPECT_TRUE(creator.object().activeSelf());
    EXPECT_EQ(creator.showingHeadItem, -1) << "bare-headed in the glass";
    ASSERT_TRUE(HairDresserMenu::insideLight()) << "the salon has a light of its own";
    EXPECT_FALSE(HairDresserMenu::insideLight()->enabled());
    ASSERT_TRUE(clickByPointer(step, salon.mirrorNextButton.get()));
    EXPECT_EQ(creator.eyeStyleNo, salon.mirrorValues[0]) << "the glass shows the tried eyes";
    EXPECT_EQ(pockets.playerEyes, eyes) << "nothing is kept while trying";
    game.step(10);
    if (pictures) game.screenshot("salon_mirror_open");
    ASSERT_TRUE(clickByPointer(step, salon.mirrorApplyButton.get(), 20));
    EXPECT_FALSE(salon.mirrorOpen);
    EXPECT_NE(pockets.playerEyes, eyes);
    EXPECT_EQ(pockets.playerEyes, creator.eyeStyleNo);
    EXPECT_EQ(pockets.wallet, 300);
    EXPECT_FALSE(creator.object().activeSelf()) << "the creator closes with the mirror";
    EXPECT_TRUE(HairDresserMenu::insideLight()->enabled());
}

} // namespace
} // namespace fm::test
