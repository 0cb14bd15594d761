// A new island by real input: the host asks the guide about a home and is given a tent, pays for the
// cabin that the night raises from it (the furniture staying put), then restyles the cabin with a
// styling kit in the house editor: walls, roof, a pattern, a paint and a name, confirmed and sent,
// one kit used; a second visit closed without confirming changes nothing. A guest house is paid up
// to its larger form only with the full price in the wallet. Screenshots of the looks are left in
// build/shots when FENMOOR_SHOTS is set.
#include "../residents/ResidentStage.h"
#include "ArrivedTown.h"
#include "TownTalk.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/IslandSpots.h"
#include "support/NightWindow.h"
#include "town/TownManager.h"
#include "town/exterior/HouseEditor.h"
#include "town/exterior/PlayerHouseExterior.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseManager.h"
#include "town/moving/BuildingManager.h"
#include "trade/received/GiftedItemWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace fm::test {
namespace {

int countOf(const char* key) {
    Inventory& pockets = *Inventory::instance();
    return pockets.getAmountOfItemInAllSlots(pockets.idOfKey(key));
}

/// Clicks through lines and the received-items window until `done`.
bool readUntil(Game& game, const std::function<bool()>& done) {
    for (int f = 0; f < 3000 && !done(); ++f) {
        const bool reading =
            (ConversationManager::IsConversationActive() && !optionsShown()) || GiftedItemWindow::windowOpen();
        Input::simulate("<Mouse>/leftButton", reading && f % 40 < 2 ? 1 : 0);
        game.step();
    }
    Input::simulate("<Mouse>/leftButton", 0);
    return done();
}

/// The house talk of the guide: greeting, the town talk, then "My house".
bool askGuideAboutHouse(Game& game) {
    // In the morning the guide may be about anywhere: the player goes to where its day has taken it.
    if (!liveResident(kGuide) && NPCManager::manage)
        for (const auto& agent : NPCManager::manage->npcsOnMap)
            if (agent && agent->npcId == kGuide && !agent->isInsideABuilding())
                putPlayer(*localPlayer(), agent->currentPosition + vec3(2, 0.5f, 0));
    if (!game.waitForUnseen([] { return liveResident(kGuide) != nullptr; }, 600)) return false;
    CharMovement& player = *localPlayer();
    const bool greeted = greetGuide(game, player);
    return greeted && reachTownTalk(game) && choose(game, 4);
}

/// Stands the player two tiles in front of the house at `house` (its door side), facing it.
void standBeforeHouse(Game& game, ivec2 house) {
    CharMovement& player = *localPlayer();
    const WorldManager& world = *WorldManager::instance();
    const ivec2 tile = house + ivec2(1, -2);
    putPlayer(player, vec3(2.0f * tile.x, static_cast<float>(world.heightMap(tile.x, tile.y)) + 0.6f, 2.0f * tile.y));
    player.object().setEulerAngles({0, 0, 0});
    game.step(30);
}

void holdKit(Game& game, int amount) {
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[0].updateSlotContentsAndRefresh(pockets.idOfKey("houseKit"), amount);
    pockets.selectedSlot = 0;
    pockets.equipNewSelectedSlot();
    game.step(10);
}

/// The kit's question at the house in front, answered with option `option`.
bool useKit(Game& game, int option) {
    pressInteract([&] { game.step(); });
    return clickUntil(game, [] { return optionsShown(); }) && choose(game, option);
}

bool tapButton(Game& game, Button* button) { return button && game.tap(&button->object()) && (game.step(4), true); }

/// Clear, level ground for a house (and room before its door) near `from`.
ivec2 clearSiteNear(ivec2 from) {
    WorldManager& world = *WorldManager::instance();
    const auto clear = [&](glm::ivec2 t) {
        for (int dx = -1; dx < 4; ++dx)
            for (int dy = -3; dy < 4; ++dy) {
                const int x = t.x + dx, y = t.y + dy;
                if (!WorldManager::isPositionOnMap(x, y) || world.waterMap(x, y)) return false;
                const int here = world.onTileMap(x, y);
                const TileObjectSettings* rules = world.settingsOf(here);
                if ((here != -1 && !(rules && rules->isGrass)) || world.heightMap(x, y) != world.heightMap(t.x, t.y) ||
                    world.heightMap(x, y) < 1)
                    return false;
            }
        return true;
    };
    const std::optional<glm::ivec2> found = nearestWhere(from, 40, clear);
    return found ? *found : ivec2(-1, -1);
}

ivec2 clearSite(int skip) { return clearSiteNear(inlandTile(skip)); }

using HouseStyle = NewTown;

TEST_F(HouseStyle, TheHostGetsATentBuildsItUpAndRestylesItWithAKit) {
    auto [world, sharer, pockets, town] = arrivedTown();

    // No home yet: the guide hands over a tent.
    ASSERT_TRUE(askGuideAboutHouse(game)) << talkName();
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "HouseTalk"; })) << talkName();
    ASSERT_TRUE(choose(game, 0)) << "build it up";
    ASSERT_TRUE(readUntil(game, [] { return countOf("homeTent") == 1; })) << talkName();
    ASSERT_TRUE(readThrough([&] { game.step(); }));

    // The tent goes down as its item places it, and is the player's house at stage 0.
    const ivec2 home = clearSite(2);
    ASSERT_GE(home.x, 0) << "no clear ground for the tent";
    sharer.RpcPlaceMultiTiledObject(ObjectTables::objectId(pockets.item(pockets.idOfKey("homeTent"))->placeable),
                                    home.x, home.y, 1);
    pockets.removeAmountOfItem(pockets.idOfKey("homeTent"), 1);
    standBeforeHouse(game, home);
    ASSERT_TRUE(game.waitFor([&] { return HouseManager::manage->findHousesOnDisplay(home.x, home.y); }, 300));
    EXPECT_EQ(town.getCurrentHouseStage(), 0);
    game.screenshot("house_style_tent");

    // The cabin is paid for (its price is the next stage's value) and stands by morning.
    const int cabinPrice = town.getNextHouseCost();
    ASSERT_GT(cabinPrice, 0);
    pockets.changeWallet(cabinPrice + 500, false);
    const int walletBefore = pockets.wallet;
    ASSERT_TRUE(askGuideAboutHouse(game)) << talkName();
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "HouseTalkTent"; })) << talkName();
    ASSERT_TRUE(choose(game, 0)) << "build me a cabin";
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "HouseUpgradeTent"; })) << talkName();
    ASSERT_TRUE(choose(game, 0)) << "build it";
    ASSERT_TRUE(readUntil(game, [&] { return world.onTileStatusMap(home.x, home.y) == 1; }));
    EXPECT_EQ(pockets.wallet, walletBefore - cabinPrice);
    ASSERT_TRUE(readThrough([&] { game.step(); }));
    HouseManager::changeHouseOnTile(ObjectTables::objectId("pineChairPlaced"), 1, 1, 1, home.x, home.y);
    ASSERT_TRUE(nextMorning([&] { game.step(); }));
    EXPECT_EQ(world.onTileMap(home.x, home.y), ObjectTables::objectId("homeCabin"));
    EXPECT_EQ(town.getCurrentHouseStage(), 1);
    EXPECT_EQ(HouseManager::manage->getHouseInfo(home.x, home.y).houseMapOnTile(1, 1),
              ObjectTables::objectId("pineChairPlaced"))
        << "the furniture stays through the upgrade";

    // The styling kit at the cabin opens the editor over it.
    standBeforeHouse(game, home);
    holdKit(game, 2);
    ASSERT_TRUE(useKit(game, 0)) << talkName();
    HouseEditor& editor = *HouseEditor::edit;
    ASSERT_TRUE(game.waitFor([&] { return editor.windowOpen; }, 600)) << talkName();
    EXPECT_EQ(editor.currentlyEditing, home);
    ASSERT_TRUE(tapButton(game, editor.tabButton(PlayerHouseExterior::roof)));
    ASSERT_TRUE(tapButton(game, editor.optionButton(1))) << "a hipped roof";
    ASSERT_TRUE(tapButton(game, editor.paintTabButton(PlayerHouseExterior::houseBase)));
    ASSERT_TRUE(tapButton(game, editor.patternButton(2))) << "bricks";
    ASSERT_TRUE(tapButton(game, editor.paintButton(3))) << "coral";
    ASSERT_TRUE(tapButton(game, editor.tabButton(PlayerHouseExterior::fence)));
    ASSERT_TRUE(tapButton(game, editor.optionButton(1))) << "pickets";
    editor.nameField()->setText("Sunny Nook");
    // The house shows the working copy while the window is open; the record is still the old one.
    const PlayerHouseExterior& drawn =
        *HouseManager::manage->findHousesOnDisplay(home.x, home.y)->object().get<PlayerHouseExterior>();
    EXPECT_EQ(drawn.shownChoices()[0], 1);
    EXPECT_EQ(HouseManager::manage->getHouseExterior(home.x, home.y).roof, 0);
    game.step(20);
    game.screenshot("house_style_editor");
    ASSERT_TRUE(tapButton(game, editor.doneButton()));
    ASSERT_TRUE(game.waitFor([&] { return HouseManager::manage->getHouseExterior(home.x, home.y).roof == 1; }, 120))
        << "the host's relay brings the record back";
    const HouseExterior& record = HouseManager::manage->getHouseExterior(home.x, home.y);
    EXPECT_EQ(record.wallMat, 2);
    EXPECT_EQ(record.wallColor, "#E8654F");
    EXPECT_EQ(record.fence, 1);
    EXPECT_EQ(record.houseName, "Sunny Nook");
    EXPECT_TRUE(record.playerHouse);
    EXPECT_FALSE(editor.windowOpen);
    EXPECT_EQ(countOf("houseKit"), 1) << "one kit is used";
    game.step(30);
    game.screenshot("house_style_cabin_restyled");

    // Opened again and closed: nothing changes and no kit is used.
    ASSERT_TRUE(readThrough([&] { game.step(); }));
    ASSERT_TRUE(useKit(game, 0)) << talkName();
    ASSERT_TRUE(game.waitFor([&] { return editor.windowOpen; }, 600));
    ASSERT_TRUE(tapButton(game, editor.tabButton(PlayerHouseExterior::door)));
    ASSERT_TRUE(tapButton(game, editor.optionButton(3)));
    ASSERT_TRUE(tapButton(game, editor.closeButton()));
    EXPECT_FALSE(editor.windowOpen);
    game.step(30);
    EXPECT_EQ(record.door, 0);
    EXPECT_EQ(drawn.shownChoices()[3], 0) << "the house shows its own record again";
    EXPECT_EQ(countOf("houseKit"), 1);

    // The house moves: the guide hands over the move deed, its site goes down, and by morning the
    // house stands there with its look, its name and its furniture.
    pockets.changeWallet(BuildingManager::kMoveCost, false);
    ASSERT_TRUE(askGuideAboutHouse(game)) << talkName();
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "HouseTalk"; })) << talkName();
    ASSERT_TRUE(choose(game, 1)) << "move it";
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "MoveHouseConfirm"; })) << talkName();
    ASSERT_TRUE(choose(game, 0)) << "move it";
    ASSERT_TRUE(readUntil(game, [] { return countOf("houseMoveDeed") == 1; })) << talkName();
    ASSERT_TRUE(readThrough([&] { game.step(); }));
    ivec2 to(-1, -1);
    for (int skip = 3; skip < 40 && to.x < 0; ++skip)
        if (const ivec2 t = clearSite(skip); t.x >= 0 && (std::abs(t.x - home.x) > 4 || std::abs(t.y - home.y) > 4))
            to = t;
    ASSERT_GE(to.x, 0);
    ASSERT_NE(to, home);
    const int moveDeed = pockets.idOfKey("houseMoveDeed");
    sharer.RpcPlaceMultiTiledObject(ObjectTables::objectId(pockets.item(moveDeed)->placeable), to.x, to.y, 1);
    pockets.removeAmountOfItem(moveDeed, 1);
    ASSERT_TRUE(nextMorning([&] { game.step(); }));
    EXPECT_EQ(world.onTileMap(to.x, to.y), ObjectTables::objectId("homeCabin")) << "the house stands on its new site";
    EXPECT_EQ(world.onTileMap(home.x, home.y), -1);
    const HouseExterior* moved = HouseManager::manage->getHouseExteriorIfItExists(to.x, to.y);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->roof, 1);
    EXPECT_EQ(moved->houseName, "Sunny Nook");
    EXPECT_EQ(HouseManager::manage->getHouseInfo(to.x, to.y).houseMapOnTile(1, 1),
              ObjectTables::objectId("pineChairPlaced"));
    standBeforeHouse(game, to);
    // The morning's save and its card are over before the picture.
    game.step(300);
    game.screenshot("house_style_moved");
}

TEST_F(HouseStyle, AGuestHouseIsPaidUpToItsLargerFormOnlyWithTheFullPrice) {
    auto [world, sharer, pockets, town] = arrivedTown();
    const ivec2 house = clearSite(3);
    ASSERT_GE(house.x, 0);
    sharer.RpcPlaceMultiTiledObject(ObjectTables::objectId("guestHouse"), house.x, house.y, 1);
    standBeforeHouse(game, house);
    ASSERT_TRUE(game.waitFor([&] { return HouseManager::manage->findHousesOnDisplay(house.x, house.y); }, 300));
    EXPECT_EQ(HouseManager::manage->getHouseExterior(house.x, house.y).houseName, "Guest House");
    holdKit(game, 1);

    pockets.changeWallet(HouseEditor::kGuestHouseUpgradeCost - 1 - pockets.wallet, false);
    ASSERT_TRUE(useKit(game, 1)) << "make it bigger";
    ASSERT_TRUE(clickUntil(game, [] { return talkName() == "GuestHouseUpgradeNoMoney"; })) << talkName();
    ASSERT_TRUE(readThrough([&] { game.step(); }));
    EXPECT_EQ(world.onTileStatusMap(house.x, house.y), 0);

    pockets.changeWallet(1, false);
    ASSERT_TRUE(useKit(game, 1)) << "make it bigger";
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "GuestHouseUpgrade"; })) << talkName();
    ASSERT_TRUE(choose(game, 0)) << "pay for it";
    ASSERT_TRUE(readUntil(game, [&] { return world.onTileStatusMap(house.x, house.y) == 1; }));
    EXPECT_EQ(pockets.wallet, 0);
    ASSERT_TRUE(readThrough([&] { game.step(); }));
    // A second order for the same night is refused by the host.
    EXPECT_LT(HouseEditor::guestHouseNextStage(house.x, house.y), 0);
    ASSERT_TRUE(nextMorning([&] { game.step(); }));
    EXPECT_EQ(world.onTileMap(house.x, house.y), ObjectTables::objectId("guestHouseLarge"));
    EXPECT_EQ(world.onTileStatusMap(house.x, house.y), 0);
    EXPECT_LT(HouseEditor::guestHouseNextStage(house.x, house.y), 0) << "the large guest house is the last form";
    standBeforeHouse(game, house);
    game.step(30);
    game.screenshot("house_style_guest_large");
}

} // namespace
} // namespace fm::test
