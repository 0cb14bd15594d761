// A guest dresses the host's dress form in a shirt and sets a fish in the host's catch case by holding
// each up to it, and opens the host's music box with the interact button; the host keeps the new
// statuses, and the guest, told them back, shows the shirt, the fish and the box playing, and sees the
// host's bunting string drawn between its posts. A request for a hat the guest does not hold, or for a fish on the
// dress form, changes nothing. (The host's own views of such stands are looked at in the stands' pictures.)
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/render/CameraFacing.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/LineConnectToTransforms.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

bool playingAt(ivec2 t) {
    TileObjectView* view = WorldManager::instance()->findTileObjectInUse(t.x, t.y);
    const Object* tune = view ? view->object().find("LoopSound") : nullptr;
    return tune && tune->activeInHierarchy();
}

/// The points of the string drawn on the bunting line at `t`, 0 when none is shown.
std::size_t stringPoints(ivec2 t) {
    TileObjectView* view = WorldManager::instance()->findTileObjectInUse(t.x, t.y);
    const auto* line = view ? view->object().getInChildren<LineConnectToTransforms>(true) : nullptr;
    return line && line->ren ? line->ren->points.size() : 0;
}

void pressInteract(const Frame& frame) {
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 30; ++i) frame();
    Input::simulate("<Keyboard>/f", 0);
    for (int i = 0; i < 5; ++i) frame();
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const Inventory& pockets = *Inventory::instance();
    const ivec2 form = settingTile("FORM"), cabinet = settingTile("CASE"), box = settingTile("BOX"),
                bunting = settingTile("BUNTING");
    const int shirt = pockets.idOfKey("stripedShirt"), fish = pockets.idOfKey("mudPerch");
    const auto statusAt = [&](ivec2 t) { return w.onTileStatusMap(t.x, t.y); };

    ASSERT_TRUE(guest.standAt(form));
    auto& pickUp = *player.object().get<CharPickUp>();
    // Asked for what it does not hold, or for what the stand has no place for, the host does nothing.
    pickUp.CmdChangeSignItem(pockets.idOfKey("strawHat"), form.x, form.y);
    holdItem("mudPerch", 1);
    pickUp.CmdChangeSignItem(fish, form.x, form.y);
    for (int i = 0; i < 40; ++i) me.step();
    me.report("badIgnored", yes(statusAt(form) == -1));

    holdItem("stripedShirt", 1);
    pressInteract(frame);
    me.report("dressed", yes(me.stepUntil([&] { return statusAt(form) == shirt; }, 300)));
    const ClothingDisplay* shown = clothingDisplayAt(form);
    me.report("wearsShirt",
              yes(me.stepUntil([&] { return (shown = clothingDisplayAt(form)) && shown->wearing("shirt"); }, 120)));

    ASSERT_TRUE(guest.standAt(cabinet));
    holdItem("mudPerch", 1);
    pressInteract(frame);
    me.report("fishSet", yes(me.stepUntil([&] { return statusAt(cabinet) == fish; }, 300)));
    me.report("fishShown", yes(me.stepUntil(
                               [&] {
                                   const ClothingDisplay* c = clothingDisplayAt(cabinet);
                                   return c && c->fishShown && c->showingId == fish;
                               },
                               120)));

    ASSERT_TRUE(guest.standAt(box));
    pressInteract(frame);
    me.report("opened", yes(me.stepUntil([&] { return statusAt(box) == 1; }, 300)));
    me.report("playing", yes(me.stepUntil([&] { return playingAt(box); }, 120)));

    ASSERT_TRUE(guest.standAt(bunting));
    me.report("string", std::to_string(stringPoints(bunting)));
}

TEST(GuestStands, AGuestDressesAStandSetsACatchAndOpensAMusicBoxAsTheHostTellsIt) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    std::vector<ivec2> used;
    const auto put = [&](const char* key, ivec2 from) {
        const ivec2 t = grassWithRoomWest(from, used);
        if (t == ivec2(-1)) return t;
        used.push_back(t);
        w.onTileChunkHasChanged(t.x, t.y);
        sharer.RpcUpdateOnTileObject(ObjectTables::objectId(key), t.x, t.y);
        return t;
    };
    const ivec2 form = put("dressFormPlaced", dock + ivec2(0, 3)), cabinet = put("catchCasePlaced", dock + ivec2(4, 3)),
                box = put("musicBoxPlaced", dock + ivec2(0, 6)), bunting = put("buntingLinePlaced", dock + ivec2(4, 6));
    for (const ivec2 t : {form, cabinet, box, bunting}) ASSERT_NE(t, ivec2(-1));
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_EQ(w.onTileStatusMap(form.x, form.y), -1) << "a new stand shows nothing";

    PeerGroup group(frame);
    startGuest(group, {{"FORM", form}, {"CASE", cabinet}, {"BOX", box}, {"BUNTING", bunting}});
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 20000));
    for (const char* key : {"badIgnored", "dressed", "wearsShirt", "fishSet", "fishShown", "opened", "playing"})
        EXPECT_EQ(group.value("guest", key), "yes") << key;
    EXPECT_EQ(group.value("guest", "string"), "7") << "the string runs knot, five pennants, knot";

    const Inventory& pockets = *Inventory::instance();
    EXPECT_EQ(w.onTileStatusMap(form.x, form.y), pockets.idOfKey("stripedShirt"));
    EXPECT_EQ(w.onTileStatusMap(cabinet.x, cabinet.y), pockets.idOfKey("mudPerch"));
    EXPECT_EQ(w.onTileStatusMap(box.x, box.y), 1);
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
