// A new island by real input: the host asks the guide about the town, takes the base tent's deed from
// the deed window, and reads the town's rating. With the site standing, the host reads its box and, in
// the give window, picks part of one stack and the whole of another; the site takes them and the rest
// stays. A second gift completes the site, the sign thanks the player, and after the night the base
// tent stands where the site was.
#include "../residents/ResidentStage.h"
#include "ArrivedTown.h"
#include "ClearSite.h"
#include "DeedStage.h"
#include "GiveMaterials.h"
#include "SettleAt.h"
#include "TownTalk.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "input/phone/AdCard.h"
#include "items/catalogue/Inventory.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/TitleIslandWait.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationObject.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/IslandSpots.h"
#include "support/NightWindow.h"
#include "town/TownManager.h"
#include "town/deeds/ConstructionBoxInput.h"
#include "town/deeds/DeedManager.h"
#include "town/moving/BuildingManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/title/TitleMenu.h"
#include "ui/windows/OptionWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fm::test {
namespace {

int countOf(int itemId) { return Inventory::instance()->getAmountOfItemInAllSlots(itemId); }

/// Clicks through the guide's last lines and the received-items window until the deed `deed` is in
/// the pockets; whether it came.
bool handedOver(Game& game, int deed) {
    for (int f = 0; f < 3000 && countOf(deed) == 0; ++f) {
        const bool reading = ConversationManager::IsConversationActive() || GiftedItemWindow::windowOpen();
        Input::simulate("<Mouse>/leftButton", reading && f % 40 < 2 ? 1 : 0);
        game.step();
    }
    Input::simulate("<Mouse>/leftButton", 0);
    return countOf(deed) == 1;
}

using TownDeeds = NewTown;

TEST_F(TownDeeds, TheHostTakesADeedGivesItsMaterialsAndTheTentStandsNextMorning) {
    // The airship's arrival came first; its welcome handed over journal and map.
    EXPECT_TRUE(TownManager::journalUnlocked() && TownManager::mapUnlocked()) << "the newcomer has journal and map";
    EXPECT_FALSE(TownManager::firstConnectPending());

    Inventory& pockets = *Inventory::instance();
    const int tentDeed = pockets.idOfKey("baseTentDeed");
    ASSERT_GE(tentDeed, 0);

    // The guide, asked about the town, offers the deeds; the first row is the base tent.
    ASSERT_TRUE(game.waitForUnseen([] { return liveResident(kGuide) != nullptr; }, 600));
    CharMovement& player = *localPlayer();
    const auto step = [&] { game.step(); };
    // The first talk is the guide's introduction; a later one is a greeting with its options.
    ASSERT_TRUE(greetGuide(game, player)) << talkName();
    ASSERT_TRUE(reachTownTalk(game)) << talkName();
    ASSERT_TRUE(choose(game, 0)) << "deeds";
    DeedManager& deeds = *DeedManager::manage;
    // Later in a town's life more deeds are on offer than the list has rows.
    for (const int deed : deeds.allDeeds) DeedManager::unlockDeed(deed);
    ASSERT_TRUE(clickUntil(game, [&] { return deeds.deedWindowOpen; })) << talkName();
    ASSERT_TRUE(TownManager::isOpen());
    ASSERT_TRUE(deeds.deedButtons[0] && deeds.deedButtons[0]->activeInHierarchy());
    game.step(5); // a page's icons are drawn a few a frame
    game.screenshot("town_deeds");
    // More turns the page, and past the last one the list comes round to its start.
    const auto rowName = [&](std::size_t row) { return deeds.deedButtons[row]->findDeep("Name")->get<Text>()->text; };
    const auto forSale = DeedManager::deedsForSale();
    const std::size_t rows = deeds.deedButtons.size();
    ASSERT_GT(forSale.size(), rows);
    ASSERT_TRUE(deeds.moreButton->activeInHierarchy());
    EXPECT_EQ(rowName(0), pockets.item(tentDeed)->getInvItemName());
    for (std::size_t page = rows; page < forSale.size(); page += rows) {
        ASSERT_TRUE(game.tap(deeds.moreButton.get()));
        game.step(5);
        EXPECT_EQ(rowName(0), pockets.item(forSale[page])->getInvItemName());
        EXPECT_EQ(deeds.deedButtons[rows - 1]->activeSelf(), page + rows <= forSale.size()) << "rows past the end hide";
    }
    ASSERT_TRUE(game.tap(deeds.moreButton.get()));
    game.step(5);
    EXPECT_EQ(rowName(0), pockets.item(tentDeed)->getInvItemName());
    ASSERT_TRUE(game.tap(deeds.deedButtons[0].get()));
    ASSERT_TRUE(game.waitFor([&] { return deeds.confirmWindow->activeInHierarchy(); }, 60));
    EXPECT_EQ(deeds.lookingAtDeed, tentDeed);
    game.screenshot("town_deed_confirm");
    ASSERT_TRUE(game.tap(deeds.confirmButton.get()));
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "TownHallConfirmDeed"; })) << talkName();
    EXPECT_FALSE(TownManager::isOpen());
    ASSERT_TRUE(choose(game, 0)) << "sign it";
    // The received-items window hands the deed over once it is read.
    ASSERT_TRUE(handedOver(game, tentDeed)) << "the deed is handed over; talk " << talkName() << " looking at "
                                            << deeds.lookingAtDeed << " gifts open " << GiftedItemWindow::windowOpen();
    EXPECT_EQ(TownManager::townDebt(), pockets.item(tentDeed)->value);
    EXPECT_TRUE(DeedManager::checkIfDeedHasBeenBought(tentDeed));
    EXPECT_EQ(DeedManager::deedsForSale().size(), forSale.size() - 1) << "only the tent leaves the offer";
    EXPECT_EQ(DeedManager::deedsForSale().front(), pockets.idOfKey("marketTentDeed"));
    ASSERT_TRUE(game.waitFor([] { return !ConversationManager::IsConversationActive(); }, 600));

    // The town's rating, from the same talk.
    game.step(60);
    ASSERT_TRUE(greetGuide(game, player)) << talkName();
    ASSERT_TRUE(reachTownTalk(game)) << talkName();
    ASSERT_TRUE(choose(game, 1)) << "how is the town doing";
    ASSERT_TRUE(clickUntil(game, [] { return TownManager::isOpen(); }));
    TownManager& town = *TownManager::manage;
    EXPECT_TRUE(town.awardWindow->activeInHierarchy())
        << "deeds shown " << deeds.deedWindowOpen << " talk " << talkName() << " option " << talk().selectedOption;
    game.step(30);
    game.screenshot("town_awards");
    ASSERT_TRUE(game.tap(town.closeButton.get()));
    ASSERT_TRUE(
        game.waitFor([] { return !TownManager::isOpen() && !ConversationManager::IsConversationActive(); }, 300));

    // The site stands inland; the materials are in the pockets, with a shell the site has no use for.
    WorldManager& world = *WorldManager::instance();
    const int site = ObjectTables::objectId(pockets.item(tentDeed)->placeable);
    const glm::ivec2 at = inlandTile(3);
    NetworkMapSharer::Instance->RpcPlaceMultiTiledObject(site, at.x, at.y, 1);
    ASSERT_TRUE(game.waitFor([&] { return world.onTileMap(at.x, at.y) == site; }, 120));
    const auto needs = DeedManager::getRequiredItemsForDeed(at.x, at.y);
    const auto amounts = DeedManager::getRequiredAmountForDeed(at.x, at.y);
    ASSERT_EQ(needs.size(), 2u);
    ASSERT_TRUE(pockets.addItemToInventory(needs[0], amounts[0] + 3, false));
    ASSERT_TRUE(pockets.addItemToInventory(needs[1], amounts[1], false));
    const int shell = pockets.idOfKey("spiralShell");
    ASSERT_TRUE(pockets.addItemToInventory(shell, 1, false));

    // Reading the box in front of the site opens the window on its materials.
    const auto openBox = [&] {
        const std::string stuck = openSiteBox(game, player, at, site);
        EXPECT_EQ(stuck, "");
        return stuck.empty();
    };
    GiveNPC& give = *GiveNPC::give;
    ASSERT_TRUE(openBox());
    game.step(20);
    EXPECT_EQ(give.giveMenuTypeOpen, GiveNPC::GiveMenuType::Build);
    EXPECT_TRUE(pockets.invOpen) << "the pockets open with the materials";
    EXPECT_TRUE(pocketWith(shell)->disabledForGive) << "what the site has no use for cannot be picked";
    EXPECT_FALSE(pocketWith(needs[0])->disabledForGive);
    // Two of the first material, by the right button, and all of the second.
    ASSERT_TRUE(pickForGive(needs[0], 2, step));
    ASSERT_TRUE(pickForGive(needs[1], 0, step));
    game.step(10);
    EXPECT_EQ(give.offerCaption->get<Text>()->text, "Place");
    game.screenshot("town_give_materials");
    ASSERT_TRUE(pressPlace(step));
    ASSERT_TRUE(game.waitFor([] { return !GiveNPC::isOpen(); }, 60));
    EXPECT_EQ(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y), (std::vector<std::int32_t>{2, amounts[1]}));
    EXPECT_EQ(countOf(needs[0]), amounts[0] + 1) << "the part not chosen stays in the pocket";
    EXPECT_EQ(countOf(needs[1]), 0) << "an emptied slot is empty";
    EXPECT_FALSE(DeedManager::checkIfDeedMaterialsComplete(at.x, at.y));
    game.step(30);
    EXPECT_FALSE(ConversationManager::IsConversationActive()) << "no thanks before the last material";

    // Again: the second material is in, so only the first can be picked. Five are chosen where the site
    // lacks four: it takes four, the one over and the two not chosen stay, and the sign thanks the player.
    ASSERT_TRUE(pockets.addItemToInventory(needs[1], 2, false));
    ASSERT_TRUE(openBox());
    game.step(20);
    EXPECT_TRUE(pocketWith(needs[1])->disabledForGive) << "a material the site has all of cannot be picked";
    game.screenshot("town_give_materials_again");
    ASSERT_TRUE(pickForGive(needs[0], amounts[0] - 1, step));
    ASSERT_TRUE(pressPlace(step));
    ASSERT_TRUE(game.waitFor([] { return !GiveNPC::isOpen(); }, 60));
    EXPECT_EQ(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y), amounts);
    EXPECT_EQ(countOf(needs[0]), 3) << "what the site did not need stays in the pockets";
    EXPECT_EQ(countOf(needs[1]), 2);
    EXPECT_FALSE(pocketWith(needs[1])->disabledForGive) << "the slots are usable again";
    EXPECT_TRUE(DeedManager::checkIfDeedMaterialsComplete(at.x, at.y));
    ASSERT_TRUE(clickUntil(
        game, [] { return talkName() == "ConstructionBoxLastMaterials"; }, 300))
        << talkName();
    ASSERT_TRUE(readThrough(step));

    // The night builds it.
    ASSERT_TRUE(nextMorning(step));
    EXPECT_EQ(world.onTileMap(at.x, at.y), ObjectTables::objectId("baseTent")) << "the base tent stands";
    game.waitFor(
        [] {
            const LoadingScreen* loading = Scene::current().findObjectOfType<LoadingScreen>();
            return !(loading && loading->showing());
        },
        900);
    game.step(60);
    game.screenshot("town_base_tent");
}

// A town building moves by real input: the guide's town talk lists what can move, a row is chosen and
// agreed to, the building's deed is handed over with the move on the town's tab, and after the night the
// building stands on the deed's site and its old tiles are free.
TEST_F(TownDeeds, TheHostMovesTheBaseTentToANewSiteOvernight) {
    auto [world, sharer, pockets, town] = arrivedTown();

    // The base tent already stands inland, as a night's building leaves it.
    const int tent = ObjectTables::objectId("baseTent");
    const int tentDeed = pockets.idOfKey("baseTentDeed");
    const glm::ivec2 from = inlandTile(3);
    sharer.RpcPlaceMultiTiledObject(tent, from.x, from.y, 1);
    ASSERT_TRUE(game.waitFor([&] { return world.onTileMap(from.x, from.y) == tent; }, 120));

    ASSERT_TRUE(game.waitForUnseen([] { return liveResident(kGuide) != nullptr; }, 600));
    CharMovement& player = *localPlayer();
    ASSERT_TRUE(greetGuide(game, player)) << talkName();
    ASSERT_TRUE(reachTownTalk(game)) << talkName();
    ASSERT_TRUE(choose(game, 2)) << "move a building";
    BuildingManager& moves = *BuildingManager::manage;
    ASSERT_TRUE(clickUntil(game, [&] { return moves.windowOpen; })) << talkName();
    ASSERT_FALSE(moves.rowBuildings.empty()) << "the tent is listed";
    ASSERT_TRUE(moves.moveButtons[0] && moves.moveButtons[0]->activeInHierarchy());
    game.step(20);
    game.screenshot("town_move_list");
    ASSERT_TRUE(game.tap(moves.moveButtons[0].get()));
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "MoveBuildingConfirm"; })) << talkName();
    EXPECT_EQ(moves.talkingAboutMovingBuilding, tent);
    EXPECT_EQ(BuildingManager::getBuildingName(tent), "Base Tent");
    ASSERT_TRUE(choose(game, 0)) << "move it";
    ASSERT_TRUE(handedOver(game, tentDeed)) << "the tent's deed is handed over";
    EXPECT_EQ(TownManager::townDebt(), BuildingManager::kMoveCost);
    EXPECT_EQ(sharer.movingBuilding.get(), tent);
    ASSERT_TRUE(game.waitFor([] { return !ConversationManager::IsConversationActive(); }, 600));

    // With the move pending, a second one is refused before anything is charged.
    moves.openWindow();
    EXPECT_FALSE(moves.windowOpen);
    EXPECT_EQ(TownManager::townDebt(), BuildingManager::kMoveCost);
    game.waitFor([] { return !ConversationManager::IsConversationActive(); }, 1200);

    // The deed goes down on a new site; the move needs no materials, and the night brings the tent.
    const std::optional<glm::ivec2> clear = clearSiteNear(from + glm::ivec2(8, 0));
    ASSERT_TRUE(clear) << "no clear ground for the new site";
    const glm::ivec2 to = *clear;
    const int site = ObjectTables::objectId(pockets.item(tentDeed)->placeable);
    sharer.RpcPlaceMultiTiledObject(site, to.x, to.y, 1);
    ASSERT_TRUE(game.waitFor([&] { return world.onTileMap(to.x, to.y) == site; }, 120));
    ASSERT_TRUE(nextMorning([&] { game.step(); }));
    EXPECT_EQ(world.onTileMap(to.x, to.y), tent) << "the tent stands on its new site";
    EXPECT_EQ(world.onTileMap(from.x, from.y), -1) << "its old tiles are free";
    EXPECT_EQ(sharer.movingBuilding.get(), -1);
    EXPECT_EQ(moves.currentlyMoving, -1);
}

// Watching the advert the give window offers at a site to its end gives the site all it lacks,
// without a thing leaving the pockets, and the sign thanks the player as for a last gift.
TEST_F(TownDeeds, AnAdvertWatchedToItsEndGivesTheSiteAllItLacks) {
    auto [world, sharer, pockets, town] = arrivedTown();
    const int site = ObjectTables::objectId("baseTentSite");
    const glm::ivec2 at = inlandTile(3);
    sharer.RpcPlaceMultiTiledObject(site, at.x, at.y, 1);
    ASSERT_TRUE(game.waitFor([&] { return world.onTileMap(at.x, at.y) == site; }, 120));
    const auto needs = DeedManager::getRequiredItemsForDeed(at.x, at.y);
    const auto amounts = DeedManager::getRequiredAmountForDeed(at.x, at.y);
    ASSERT_EQ(needs.size(), 2u);
    ASSERT_TRUE(pockets.addItemToInventory(needs[0], 2, false));

    CharMovement& player = *localPlayer();
    const auto step = [&] { game.step(); };
    const float ground = std::max(static_cast<float>(world.heightMap(at.x, at.y)), 1.0f);
    settleAt(player, frontOfSite(at, ground), vec3(0, 0, 1), step);
    pressInteract(step);
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "ConstructionBoxNeedsMaterials"; }))
        << talkName();
    ASSERT_TRUE(choose(game, 0)) << "give materials";
    ASSERT_TRUE(clickUntil(game, [] { return GiveNPC::isOpen(); }));
    game.step(10);
    GiveNPC& give = *GiveNPC::give;
    ASSERT_TRUE(give.freeGiveButton->activeInHierarchy()) << "the advert is offered while building";
    ASSERT_TRUE(game.tap(give.freeGiveButton.get()));
    AdCard* card = Scene::current().findObjectOfType<AdCard>();
    ASSERT_TRUE(card);
    ASSERT_TRUE(game.waitFor([&] { return card->showing() && card->canFinish(); }, 60 * 8));
    game.step(2);
    ASSERT_TRUE(game.tap(&card->finishButton->object()));
    ASSERT_TRUE(game.waitFor([] { return !GiveNPC::isOpen(); }, 60));
    EXPECT_EQ(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y), amounts);
    EXPECT_EQ(countOf(needs[0]), 2) << "the pockets give nothing";
    ASSERT_TRUE(clickUntil(
        game, [] { return talkName() == "ConstructionBoxLastMaterials"; }, 300))
        << talkName();
    ASSERT_TRUE(readThrough(step));
}

} // namespace
} // namespace fm::test
