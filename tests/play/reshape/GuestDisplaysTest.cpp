// A guest reads the journal, and the host sees the journal in the guest's hands. Then the guest puts a
// caught fish and a hat down on open ground with the use button (a first press readies the display, a
// second puts it down): each becomes a display (a tank with the fish swimming in it, a hat stand
// wearing the hat) on both peers, and the item leaves the hand. Taking the tank up gives the fish back;
// holding another fish up to the tank does not swap it for the one inside.
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

void press(const Frame& frame, const char* key, int frames) {
    Input::simulate(key, 1);
    for (int i = 0; i < frames; ++i) frame();
    Input::simulate(key, 0);
    for (int i = 0; i < 5; ++i) frame();
}

/// Puts the held item down on `tile` with the use button, as a display of `displayKey`: the first press
/// takes the display up in the hands (its ghost shows where it would go), the next puts it down.
bool putDown(Guest& guest, ivec2 tile, const std::string& displayKey) {
    const int display = ObjectTables::objectId(displayKey);
    if (!guest.standAt(tile)) return false;
    // A press may go to the window a pick-up notice keeps, so the presses are tried a few times.
    for (int tries = 0; tries < 8; ++tries) {
        pressUse(guest.frame);
        if (stepUntil(
                guest.frame, [&] { return guest.w.onTileMap(tile.x, tile.y) == display; }, 60))
            return true;
    }
    return false;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    Inventory& pockets = *Inventory::instance();
    const EquipWindow& equip = EquipWindow::equip();
    auto& hands = *player.object().get<EquipItemToChar>();
    const ivec2 tankTile = settingTile("TANK"), standTile = settingTile("STAND");
    const int fish = pockets.idOfKey("mudPerch"), hat = pockets.idOfKey("strawHat");

    press(frame, "<Keyboard>/j", 2);
    me.report("journalHeld", yes(me.stepUntil(
                                 [&] {
                                     return MenuButtonsTop::menu->subMenuOpen &&
                                            hands.currentlyHoldingItemId == pockets.idOfKey("journal");
                                 },
                                 120)));
    for (int i = 0; i < 180; ++i) frame();
    press(frame, "<Keyboard>/escape", 2);
    me.report(
        "journalAway",
        yes(me.stepUntil(
            [&] { return MenuButtonsTop::menu->closed && hands.currentlyHoldingItemId != pockets.idOfKey("journal"); },
            120)));

    holdItem("mudPerch", 1);
    me.report("tankPlaced", yes(putDown(guest, tankTile, equip.fishTank)));
    me.report("fishIn", yes(me.stepUntil([&] { return w.onTileStatusMap(tankTile.x, tankTile.y) == fish; }, 300)));
    me.report("fishSwims", yes(me.stepUntil(
                               [&] {
                                   const ClothingDisplay* tank = clothingDisplayAt(tankTile);
                                   return tank && tank->fishShown && tank->showingId == fish;
                               },
                               120)));
    me.report("fishLeftHand", yes(heldStack() == 0));
    // Another fish held up to the tank does not take the place of the one inside.
    holdItem("moonTrout", 1);
    player.object().get<CharPickUp>()->CmdChangeSignItem(pockets.idOfKey("moonTrout"), tankTile.x, tankTile.y);
    for (int i = 0; i < 40; ++i) frame();
    me.report("swapRefused", yes(w.onTileStatusMap(tankTile.x, tankTile.y) == fish));

    holdItem("strawHat", 1);
    me.report("standPlaced", yes(putDown(guest, standTile, equip.hatPlaceable)));
    me.report("hatOn", yes(me.stepUntil(
                           [&] {
                               const ClothingDisplay* stand = clothingDisplayAt(standTile);
                               return w.onTileStatusMap(standTile.x, standTile.y) == hat && stand && stand->headObject;
                           },
                           300)));

    // Taken up, the tank gives back the fish that swam in it.
    ASSERT_TRUE(guest.standAt(tankTile));
    press(frame, "<Keyboard>/e", 2);
    me.report("tankGone", yes(me.stepUntil([&] { return w.onTileMap(tankTile.x, tankTile.y) == -1; }, 300)));
    gatherDropsNear(frame, player, tankTile);
    me.report("fishBack", yes(me.stepUntil([&] { return pockets.getAmountOfItemInAllSlots(fish) == 1; }, 300)));
}

TEST(GuestDisplays, AGuestReadsTheJournalAndPutsAFishAndAHatOnDisplayByTheUseButton) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    const Inventory& pockets = *Inventory::instance();
    const EquipWindow& equip = EquipWindow::equip();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 tank = grassWithRoomWest(dock + ivec2(0, 3));
    const ivec2 stand = grassWithRoomWest(dock + ivec2(4, 3), {tank, tank + ivec2(-1, 0)});
    for (const ivec2 t : {tank, stand}) ASSERT_NE(t, ivec2(-1));

    PeerGroup group(frame);
    startGuest(group, {{"TANK", tank}, {"STAND", stand}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "journalHeld"); }, 6000));
    EXPECT_EQ(group.value("guest", "journalHeld"), "yes");
    EXPECT_TRUE(group.runUntil(
        [&] {
            for (EquipItemToChar* hands : Scene::current().findObjectsOfType<EquipItemToChar>())
                if (hands != pockets.localChar.get() && hands->currentlyHoldingItemId == pockets.idOfKey("journal") &&
                    hands->holdingPrefab)
                    return true;
            return false;
        },
        200))
        << "the host sees the guest reading";

    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 20000));
    for (const char* key : {"journalAway", "tankPlaced", "fishIn", "fishSwims", "fishLeftHand", "swapRefused",
                            "standPlaced", "hatOn", "tankGone", "fishBack"})
        EXPECT_EQ(group.value("guest", key), "yes") << key;
    EXPECT_EQ(w.onTileMap(stand.x, stand.y), ObjectTables::objectId(equip.hatPlaceable));
    EXPECT_EQ(w.onTileStatusMap(stand.x, stand.y), pockets.idOfKey("strawHat"));
    EXPECT_EQ(w.onTileMap(tank.x, tank.y), -1);
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
