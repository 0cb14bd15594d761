// Things on furniture shared between peers. A guest sends requests naming the wrong tiles, things,
// places, statuses and turns, and asks for house things while outdoors: none changes anything. Then it
// sets a vase on the host's table by real input; the host and the guest show it on the table, and a
// second use on the same place takes nothing. A guest joining later is sent the vase with the table's
// chunk, shows it, and takes it off with the pick-up key: the vase lands at the table on every peer.
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnTop.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace fm::test {
namespace {

/// What this peer lists on the table: "place thing status turn" per record, or "none".
std::string recordsOn(ivec2 t) {
    // Records are joined with "; " in the order the list gives them. With place 1, a thing whose
    // id is 57, status 0 and turn 2, the text is "1 57 0 2". The host compares this text as a
    // whole, so its field order must match the expected string built in the test.
    std::string out;
    for (const ItemOnTop& r : ItemOnTopManager::manage->getAllItemsOnTop(t.x, t.y))
        out += fmt::format("{}{} {} {} {}", out.empty() ? "" : "; ", r.onTopPosition, r.itemId, r.itemStatus,
                           r.itemRotation);
    return out.empty() ? "none" : out;
}

/// The thing this peer's view of the table shows on a place, -1 for none (or no view).
int shownOn(ivec2 t, int place) {
    // The view, its ShowObjectOnTop and the thing on the place can each be null, and each step
    // passes the null on, so a peer without the table's chunk in view gets -1 and not a crash.
    TileObjectView* table = WorldManager::instance()->findTileObjectInUse(t.x, t.y);
    auto* shows = table ? table->object().get<ShowObjectOnTop>() : nullptr;
    TileObjectView* thing = shows ? shows->shownOn(place) : nullptr;
    // A thing that is still attached but inactive counts as not shown.
    return thing && thing->object().activeInHierarchy() ? thing->tileObjectId : -1;
}

/// The amount of an item lying within a tile of `t`, as this peer shows it.
int lyingNear(ivec2 t, int itemId) {
    int n = 0;
    for (DroppedItem* d : Scene::current().findObjectsOfType<DroppedItem>()) {
        const vec3 at = d->object().position();
        // A tile is two world units wide, so tile (10, 20) lies at x 20, z 40, and a distance
        // under 3 reaches one and a half tiles. Height is ignored. Drops already picked up are
        // skipped, even if their object is still in the scene.
        if (!d->pickedUp && d->myItemId.get() == itemId && glm::length(vec2(at.x - 2.0f * t.x, at.z - 2.0f * t.y)) < 3)
            n += d->stackAmount.get();
    }
    return n;
}

// The first guest's side, run in its own process. Its findings go back as text through report(),
// and the host judges them. A failing ASSERT leaves the function before finish().
void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinAsGuest(me));
    const Frame frame = [&] { me.step(); };
    auto& w = *WorldManager::instance();
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    CharInteract& interact = *CharInteract::local();
    // The host wrote this setting as "x y".
    const ivec2 table = tileFromSetting(peerSetting("TABLE"));
    const int vase = ObjectTables::objectId("flowerVasePlaced");
    const int vaseItem = Inventory::instance()->idOfKey("flowerVase");

    ASSERT_TRUE(standWestOf(frame, player, table));
    ASSERT_TRUE(chunkHere(me, table));
    // The map data and the view of the table are separate things: the chunk can be here before the
    // table's object is, so the view is waited for too.
    ASSERT_TRUE(me.stepUntil([&] { return w.findTileObjectInUse(table.x, table.y) != nullptr; }, 600));
    // Two vases: one to set down, and one left over to try on the place once it is taken.
    holdItem("flowerVase", 2);
    me.step(); // the host hears what the hands hold
    // The arguments run thing, place, status, turn, x, y. Most entries start from the request
    // (vase, 0, 0, 1, table) and spoil one part of it, so a record that appears points to the one
    // check that let it through.
    const std::vector<std::pair<const char*, std::function<void()>>> bad = {
        {"off the map", [&] { interact.CmdPlaceItemOnTopOf(vase, 0, 0, 1, -4, table.y); }},
        {"bare ground", [&] { interact.CmdPlaceItemOnTopOf(vase, 0, 0, 1, table.x, table.y + 1); }},
        {"a place the table lacks", [&] { interact.CmdPlaceItemOnTopOf(vase, 7, 0, 1, table.x, table.y); }},
        {"a place before the first", [&] { interact.CmdPlaceItemOnTopOf(vase, -1, 0, 1, table.x, table.y); }},
        {"a thing not held",
         [&] { interact.CmdPlaceItemOnTopOf(ObjectTables::objectId("teaSetPlaced"), 0, 0, 1, table.x, table.y); }},
        {"a chair on the table",
         [&] { interact.CmdPlaceItemOnTopOf(ObjectTables::objectId("pineChairPlaced"), 0, 0, 1, table.x, table.y); }},
        {"an unknown thing", [&] { interact.CmdPlaceItemOnTopOf(99999, 0, 0, 1, table.x, table.y); }},
        {"a status to give back", [&] { interact.CmdPlaceItemOnTopOf(vase, 0, vaseItem, 1, table.x, table.y); }},
        {"a turn past four", [&] { interact.CmdPlaceItemOnTopOf(vase, 0, 0, 9, table.x, table.y); }},
        {"a house while outdoors", [&] { interact.CmdPlaceItemOnTopOfInside(vase, 0, 0, 1, 3, 3); }},
        {"taking off nothing", [&] { interact.CmdPickUpObjectOnTopOf(0, table.x, table.y); }},
        {"taking off a bad place", [&] { interact.CmdPickUpObjectOnTopOf(99, table.x, table.y); }},
        {"taking off in a house while outdoors", [&] { interact.CmdPickUpObjectOnTopOfInside(0, 3, 3); }},
        {"taking out of a table", [&] { interact.CmdPickUpObjectOnTop(0, table.x, table.y); }},
    };
    // All requests go out without a step between them. The 30 steps after them give the host's
    // answers time to arrive before the table is read.
    for (const auto& [what, send] : bad) send();
    for (int i = 0; i < 30; ++i) me.step();
    me.report("afterBad", recordsOn(table));

    pressUse(frame);
    const bool placed = me.stepUntil([&] { return ItemOnTopManager::manage->hasItemsOnTop(table.x, table.y); }, 600);
    me.report("placed", placed ? "yes" : "no");
    // front() on an empty list is undefined, so the test stops here if nothing was placed.
    ASSERT_TRUE(placed);
    // This reference points into the list itself and holds only while the list is unchanged. It is
    // last read before the next step, and the place is copied out for the later waits.
    const ItemOnTop& set = ItemOnTopManager::manage->onTopItems.front();
    // The aim decides which place is used, so it is reported and not assumed. The host hands it on
    // to the late guest as PLACE.
    const int place = set.onTopPosition;
    me.report("place", std::to_string(place));
    me.report("turn", std::to_string(set.itemRotation));
    // Compared before any further step, while the ghost's turn is still the one the vase was set
    // down with.
    me.report("turnedAsTheGhost", set.itemRotation == interact.placingObjectRotation ? "yes" : "no");
    me.stepUntil([&] { return w.clientLock.empty(); }, 120);
    me.report("shownOnGuest", me.stepUntil([&] { return shownOn(table, place) == vase; }, 120) ? "yes" : "no");
    // Two vases less the one set down leaves 1.
    me.report("vasesLeft", std::to_string(Inventory::instance()->getAmountOfItemInAllSlots(vaseItem)));

    // The same place again: taken, so the second vase stays in the hands.
    for (int i = 0; i < 10; ++i) me.step();
    pressUse(frame);
    for (int i = 0; i < 60; ++i) me.step();
    me.report("vasesAfterTaken", std::to_string(Inventory::instance()->getAmountOfItemInAllSlots(vaseItem)));
    me.report("records", recordsOn(table));
    // Every report comes before this call, because the host reads the values once it sees the
    // guest as finished.
    me.finish();
    endSharedIsland();
}

// Started only after the first guest has finished. This peer saw nothing of the placing, so
// whatever it lists on the table must have been sent to it on joining.
void runLateGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinAsGuest(me));
    const Frame frame = [&] { me.step(); };
    auto& w = *WorldManager::instance();
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    const ivec2 table = tileFromSetting(peerSetting("TABLE"));
    const int place = std::stoi(peerSetting("PLACE"));
    const int vase = ObjectTables::objectId("flowerVasePlaced");
    const int vaseItem = Inventory::instance()->idOfKey("flowerVase");

    ASSERT_TRUE(standWestOf(frame, player, table));
    ASSERT_TRUE(chunkHere(me, table));
    // The record's full text is reported instead of a yes, so the host can check place, thing,
    // status and turn in one comparison.
    me.report("sent", me.stepUntil([&] { return ItemOnTopManager::manage->hasItemsOnTop(table.x, table.y); }, 600)
                          ? recordsOn(table)
                          : "none");
    // Checked apart from the record, since a peer can list the vase without yet showing it.
    me.report("shownOnLate", me.stepUntil([&] { return shownOn(table, place) == vase; }, 300) ? "yes" : "no");

    // The pick-up key on the table takes the vase off first, not the table.
    holdItem("emptyShovel");
    for (int i = 0; i < 5; ++i) me.step();
    // The key is down for exactly one step, which makes it a single press.
    Input::simulate("<Keyboard>/e", 1);
    me.step();
    Input::simulate("<Keyboard>/e", 0);
    const bool off = me.stepUntil([&] { return !ItemOnTopManager::manage->hasItemsOnTop(table.x, table.y); }, 600);
    me.report("takenOff", off ? "yes" : "no");
    me.report("tableStays", w.onTileMap(table.x, table.y) == ObjectTables::objectId("pineTablePlaced") ? "yes" : "no");
    me.report("goneFromView", me.stepUntil([&] { return shownOn(table, place) == -1; }, 120) ? "yes" : "no");
    // Exactly one must lie there: a vase given back twice would count 2 and fail.
    me.report("lyingOnLate", me.stepUntil([&] { return lyingNear(table, vaseItem) == 1; }, 600) ? "yes" : "no");
    me.finish();
    endSharedIsland();
}

// The same test body runs in every process, and peerRole() picks the side to play. A process that
// is neither "guest" nor "late" is the host, which starts the other two one after the other.
TEST(FurnitureTops, AGuestSetsAVaseOnATableThatEveryPeerShowsAndALateGuestTakesItOff) {
    FaultWatch faults;
    if (peerRole() == "guest") {
        runGuest();
        return;
    }
    if (peerRole() == "late") {
        runLateGuest();
        return;
    }
    hostMainScene();
    auto& w = *WorldManager::instance();
    auto& sharer = *NetworkMapSharer::Instance;
    const int tableId = ObjectTables::objectId("pineTablePlaced");
    const int vase = ObjectTables::objectId("flowerVasePlaced");
    const int vaseItem = Inventory::instance()->idOfKey("flowerVase");
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 table = grassWithRoomWest(dock + ivec2(0, 4));
    ASSERT_NE(table, ivec2(-1));
    // The turn is set before the table, so it is already in the map when the table appears.
    sharer.RpcSetRotation(table.x, table.y, 1);
    sharer.RpcUpdateOnTileObject(tableId, table.x, table.y);

    PeerGroup group(frame);
    // Settings are made before start(), as the guest reads them while it runs. The table also
    // stands by now, since the guest waits for its view.
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("TABLE", fmt::format("{} {}", table.x, table.y));
    group.start("guest");
    // The host has to keep stepping while it waits, or it would not answer the guest's requests.
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 14000));
    EXPECT_EQ(group.value("guest", "afterBad"), "none");
    EXPECT_EQ(group.value("guest", "placed"), "yes");
    EXPECT_EQ(group.value("guest", "shownOnGuest"), "yes");
    EXPECT_EQ(group.value("guest", "turnedAsTheGhost"), "yes");
    EXPECT_EQ(group.value("guest", "vasesLeft"), "1");
    EXPECT_EQ(group.value("guest", "vasesAfterTaken"), "1") << "a taken place uses nothing up";
    const std::string place = group.value("guest", "place");
    // Place and turn come from the guest's report because they depend on its aim, while the thing
    // and status 0 are fixed. The same text is then expected of the guest, the host and the late
    // guest.
    const std::string expected = fmt::format("{} {} 0 {}", place, vase, group.value("guest", "turn"));
    EXPECT_EQ(group.value("guest", "records"), expected);
    EXPECT_EQ(recordsOn(table), expected) << "the host lists what the guest set down";
    // This counts the whole list and not just the table's records, so one left on another tile,
    // such as (3, 3), would make it 2.
    EXPECT_EQ(ItemOnTopManager::manage->onTopItems.size(), 1u) << "no bad request left a record";
    // std::stoi throws on empty text, so a missing place ends the test here.
    ASSERT_FALSE(place.empty());
    // A peer without a window has no camera for its chunk views to follow: they are brought round.
    if (ChunkLoader* loader = ChunkLoader::instance()) {
        // Tile coordinates are doubled into world units. The move comes before the forced update,
        // so that the update works from the table's position.
        loader->object().setPosition(
            vec3(2.0f * table.x, static_cast<float>(w.heightMap(table.x, table.y)), 2.0f * table.y));
        loader->forceInstantUpdateAtPos();
    }
    EXPECT_TRUE(group.runUntil([&] { return shownOn(table, std::stoi(place)) == vase; }, 300))
        << "the host's table shows it";

    group.setSetting("PLACE", place);
    group.start("late");
    ASSERT_TRUE(group.runUntil([&] { return group.finished("late"); }, 14000));
    EXPECT_EQ(group.value("late", "sent"), expected);
    for (const char* answer : {"shownOnLate", "takenOff", "tableStays", "goneFromView", "lyingOnLate"})
        EXPECT_EQ(group.value("late", answer), "yes") << answer;
    // The late guest's answers tell only what it saw. The host's own records, map and drops are
    // checked here as well.
    EXPECT_FALSE(ItemOnTopManager::manage->hasItemsOnTop(table.x, table.y));
    EXPECT_EQ(w.onTileMap(table.x, table.y), tableId);
    EXPECT_EQ(lyingNear(table, vaseItem), 1) << "the vase is given back at the table";
    // Checks that fail inside a guest belong to its own process, so each one's end result must be
    // 0 too.
    EXPECT_EQ(group.wait("guest"), 0);
    EXPECT_EQ(group.wait("late"), 0);
}

} // namespace
} // namespace fm::test
