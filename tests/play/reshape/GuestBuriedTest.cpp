// A guest treasure-hunts on the host's island by real input: its metal detector beeps high and loud over
// a mound the host's player buried something in, its shovel digs the find up, and a channel it digs
// from the shore fills with water. The host hears the guest's detector as the guest does; host and guest
// end with the same tiles, the find lying on both.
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
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "tools/MetalDetectorUse.h"
#include "world/edits/TileEdits.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

std::string tileText(ivec2 t) {
    const auto& w = *WorldManager::instance();
    return fmt::format("{} {} {} {} {}", w.heightMap(t.x, t.y), w.tileTypeMap(t.x, t.y), w.onTileMap(t.x, t.y),
                       w.waterMap(t.x, t.y) ? 1 : 0, w.waterMap(t.x - 1, t.y) ? 1 : 0);
}

/// The amount of an item lying on a tile, as this peer shows it (a guest keeps no list of drops).
int lyingOn(ivec2 t, int itemId) {
    int n = 0;
    for (DroppedItem* d : Scene::current().findObjectsOfType<DroppedItem>()) {
        const vec3 at = d->desiredPos.get().y >= 0 ? d->desiredPos.get() : d->object().position();
        if (!d->pickedUp && d->myItemId.get() == itemId &&
            ivec2(math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2)) == t)
            n += d->stackAmount.get();
    }
    return n;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 mound = settingTile("MOUND");
    const ivec2 shore = settingTile("SHORE");
    const int watch = Inventory::instance()->idOfKey("oldPocketWatch");

    ASSERT_TRUE(guest.standAt(mound));
    me.report("moundShown", yes(w.onTileMap(mound.x, mound.y) == edits::kBuriedMound));
    holdItem("metalDetector", 150);
    me.stepUntil([&] { return interact.myEquip && interact.myEquip->holdingPrefab; }, 60);
    auto* detector = interact.myEquip->holdingPrefab->get<MetalDetectorUse>();
    ASSERT_NE(detector, nullptr);
    Input::simulate("<Mouse>/leftButton", 1);
    const bool found = me.stepUntil([&] { return detector->foundSomething; }, 240);
    me.report("detected",
              fmt::format("{} {:.2f} {:.1f}", found ? "yes" : "no", detector->noiseVolume, detector->noisePitch));
    Input::simulate("<Mouse>/leftButton", 0);
    me.step();
    me.report("detectorSpent", std::to_string(150 - heldStack()));

    holdItem("emptyShovel");
    EXPECT_TRUE(swingUntil(frame, [&] { return w.onTileMap(mound.x, mound.y) != edits::kBuriedMound; }));
    me.report("findLying", yes(me.stepUntil([&] { return lyingOn(mound, watch) == 1; }, 240)));

    ASSERT_TRUE(guest.standAt(shore));
    const int height = w.heightMap(shore.x, shore.y);
    holdItem("emptyShovel");
    EXPECT_TRUE(swingUntil(frame, [&] { return w.heightMap(shore.x, shore.y) < height; }));
    me.report("flooded", yes(me.stepUntil([&] { return w.waterMap(shore.x, shore.y); }, 240)));
    me.stepUntil([&] { return w.clientLock.empty(); }, 120);
    me.report("mound", tileText(mound));
    me.report("shore", tileText(shore));
}

/// Ground a plain shovel digs: grass and soil, not sand or stone.
bool diggable(int ground) {
    const auto& w = *WorldManager::instance();
    if (!w.validGroundId(ground)) return false;
    const TileTypes& g = w.tileTypes[static_cast<std::size_t>(ground)];
    return g.isGrassGrowable || g.isDirt;
}

TEST(GuestBuried, AGuestDetectsDigsUpAFindAndFloodsAChannelByRealInput) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    BuriedManager& buried = *BuriedManager::manage;
    const int watch = Inventory::instance()->idOfKey("oldPocketWatch");
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 mound = grassWithRoomWest(dock + ivec2(0, 4));
    // A land tile of height 1 with the water east of it, and level land west of it to stand on.
    const ivec2 shore = findTile(dock + ivec2(-6, 8), [&](ivec2 p) {
        return w.waterMap(p.x + 1, p.y) && !w.waterMap(p.x, p.y) && !w.waterMap(p.x - 1, p.y) &&
               w.heightMap(p.x, p.y) == 1 && w.heightMap(p.x - 1, p.y) == 1 && w.onTileMap(p.x, p.y) == -1 &&
               w.onTileMap(p.x - 1, p.y) == -1 && w.onTileMap(p.x - 2, p.y) == -1 && diggable(w.tileTypeMap(p.x, p.y));
    });
    ASSERT_NE(mound, ivec2(-1));
    ASSERT_NE(shore, ivec2(-1));
    // The host's player buried a watch here earlier.
    buried.buryNewItem(watch, 1, mound.x, mound.y);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(edits::kBuriedMound, mound.x, mound.y);
    frame();

    PeerGroup group(frame);
    startGuest(group, {{"MOUND", mound}, {"SHORE", shore}});
    // The host runs the guest's detector too: it hears the same loud beep over the mound.
    float hostHeard = 0;
    ASSERT_TRUE(group.runUntil(
        [&] {
            for (MetalDetectorUse* d : Scene::current().findObjectsOfType<MetalDetectorUse>())
                if (d->checking && d->myEquiped && !d->myEquiped->isLocalPlayer())
                    hostHeard = std::max(hostHeard, d->noiseVolume);
            return group.finished("guest");
        },
        14000));
    EXPECT_FLOAT_EQ(hostHeard, 0.75f);
    EXPECT_EQ(group.value("guest", "moundShown"), "yes");
    EXPECT_EQ(group.value("guest", "detected"), "yes 0.75 1.0");
    EXPECT_EQ(group.value("guest", "detectorSpent"), "1");
    EXPECT_EQ(group.value("guest", "findLying"), "yes");
    EXPECT_EQ(group.value("guest", "flooded"), "yes");
    EXPECT_EQ(lyingOn(mound, watch), 1);
    EXPECT_EQ(buried.checkIfBuriedItem(mound.x, mound.y), nullptr);
    EXPECT_TRUE(w.waterMap(shore.x, shore.y));
    EXPECT_EQ(group.value("guest", "mound"), tileText(mound));
    EXPECT_EQ(group.value("guest", "shore"), tileText(shore));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
