// A host and a guest ride down to the day's mine; the guest walks to the dungeon gate nearest the
// lift, finds that neither the interact button nor the wrong key moves it, opens it with its own key
// (which is spent), and opens the crate inside. Both peers agree on the gate and on what the crate holds.
#include "LevelStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "items/containers/Chest.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/levels/MineEnterExit.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/OnOffTile.h"
#include "world/objects/TileObjectView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

OnOffTile* gateView(ivec2 t) {
    TileObjectView* view = WorldManager::instance()->findTileObjectInUse(t.x, t.y);
    return view ? view->object().get<OnOffTile>() : nullptr;
}

/// "status padlock leaf": the gate's status and what its view shows.
std::string gateState(ivec2 t) {
    const OnOffTile* view = gateView(t);
    return fmt::format("{} {} {}", WorldManager::instance()->onTileStatusMap(t.x, t.y),
                       view && view->padlockShown() ? "locked" : "bare",
                       view && view->leafYaw() == OnOffTile::kOpenYaw ? "open" : "shut");
}

std::string contents(const Chest& chest) {
    std::string text;
    for (int slot = 0; slot < Chest::slots; ++slot)
        if (chest.idAt(slot) >= 0) text += fmt::format("{}x{} ", chest.idAt(slot), chest.stackAt(slot));
    return text;
}

/// The gate nearest the lift with room to stand before it, and the crate nearest that gate.
std::pair<ivec2, ivec2> gateAndCrate() {
    const int gateId = ObjectTables::objectId("dungeonGate"), crateId = ObjectTables::objectId("supplyCrate");
    const ivec2 gate = objectWithRoomWest(findObject("mineLift"), [&](int id) { return id == gateId; });
    const ivec2 crate = gate.x < 0 ? gate : objectWithRoomWest(gate, [&](int id) { return id == crateId; });
    return {gate, crate};
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    auto& sharer = *NetworkMapSharer::Instance;
    CharPickUp& hands = *player.get<CharPickUp>();
    ASSERT_TRUE(standInside(frame, player, settingTile("LIFT")));
    me.report("inLift");
    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(1); }, 6000));

    const auto [gate, crate] = gateAndCrate();
    ASSERT_NE(gate, ivec2(-1));
    ASSERT_NE(crate, ivec2(-1));
    me.report("found", tileText(gate) + " " + tileText(crate));
    ASSERT_TRUE(standWestOf(frame, player, gate));
    keepViewOnPlayer(frame);
    me.stepUntil([&] { return w.clientRequestedMap(gate.x / 10, gate.y / 10) && sharer.chunkRequested.empty(); }, 1200);
    ASSERT_TRUE(me.stepUntil([&] { return gateView(gate) != nullptr; }, 600));
    me.report("shut", gateState(gate));

    // A locked gate answers neither the interact button nor a key that is not its own.
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 60; ++i) frame();
    Input::simulate("<Keyboard>/f", 0);
    holdItem("rootKey", 1);
    for (int i = 0; i < 3; ++i) pressUse(frame);
    for (int i = 0; i < 60; ++i) frame();
    me.report("untouched", fmt::format("{} {}", gateState(gate), inPockets("rootKey")));

    // Its own key opens it and is spent; the first click after the keys may be swallowed.
    holdItem("gateKey", 1);
    const bool opened = me.stepUntil(
        [&] {
            if (inPockets("gateKey") > 0) pressUse(frame);
            return gateState(gate) == "1 bare open";
        },
        900);
    me.report("opened", fmt::format("{} {} {}", opened, gateState(gate), inPockets("gateKey")));

    ASSERT_TRUE(standWestOf(frame, player, crate));
    keepViewOnPlayer(frame);
    const bool shown = me.stepUntil(
        [&] {
            if (!ChestWindow::chests->chestWindowOpen) hands.openContainerAhead();
            return ChestWindow::chests->chestWindowOpen && ChestWindow::chests->currentlyOpenedChest;
        },
        600);
    me.report("crate", shown ? contents(*ChestWindow::chests->currentlyOpenedChest) : "not shown");
    if (shown) ChestWindow::chests->closeChestInWindow();
}

TEST(DungeonKey, AGuestOpensALockedDungeonGateWithItsKeyAndTheCrateBehindIt) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    WorldManager& w = *WorldManager::instance();
    CharMovement& host = *sharer.localChar;
    CharPickUp& hands = *host.get<CharPickUp>();
    const ivec2 lift = findObject("mineEntrance");
    ASSERT_NE(lift, ivec2(-1));

    PeerGroup group(frame);
    startGuest(group, {{"LIFT", lift}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "inLift"); }, 9000));
    ASSERT_TRUE(standInside(frame, host, lift));
    givePockets("minePass", 1);
    ASSERT_TRUE(group.runUntil([] { return MineEnterExit::mineEntrance->checkIfAllPlayersAreInElevator(); }, 600));
    hands.ConfirmUseMineElevator();
    ASSERT_TRUE(group.runUntil([] { return arrivedOn(1); }, 6000));

    // The guest finds the same gate and crate in its own build of the mine.
    const auto [gate, crate] = gateAndCrate();
    ASSERT_NE(gate, ivec2(-1)) << "the day's mine has a gated room";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "found"); }, 3000));
    EXPECT_EQ(group.value("guest", "found"), tileText(gate) + " " + tileText(crate));
    const Chest* record = ContainerManager::manage->findChest(crate.x, crate.y, -1, -1);
    ASSERT_NE(record, nullptr) << "the host filled the crate";

    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 9000));
    EXPECT_EQ(group.value("guest", "shut"), "0 locked shut");
    EXPECT_EQ(group.value("guest", "untouched"), "0 locked shut 1") << "still locked, the wrong key kept";
    EXPECT_EQ(group.value("guest", "opened"), "true 1 bare open 0") << "open and bare, the key spent";
    EXPECT_EQ(w.onTileStatusMap(gate.x, gate.y), 1) << "the host's gate is open too";
    EXPECT_EQ(group.value("guest", "crate"), contents(*record)) << "the guest sees what the host put in the crate";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
