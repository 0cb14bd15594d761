// Reeling a garden pond's fish out by real input: a rod cast with a tap into a pond's water fetches the
// pond's first fish straight into the hands, with the catch window, for host and guest alike; the fish
// goes into the pockets and the pond keeps one fish fewer, on both peers.
#include "../together/SharedIsland.h"
#include "RodStage.h"

#include "generation/island/GenerateMap.h"
#include "items/containers/ContainerManager.h"
#include "items/containers/ponds/FishPondDisplay.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm::test {
namespace {

using namespace toys;
using namespace fishing;

/// Host: a garden pond two tiles north (+z) of an open tile near the dock, holding `fish` in order;
/// the tile to stand on (the one east of it faces the pond too), or -1.
ivec2 pondAhead(const std::vector<int>& fish) {
    const ivec2 stand = nearestTile(GenerateMap::instance()->landmarks.startingDockPosition,
                                    [](ivec2 t) { return openLand(t, 4) && openLand(t + ivec2(1, 0), 4); });
    if (stand == ivec2(-1)) return stand;
    const ivec2 pond = stand + ivec2(0, 2);
    WorldManager::instance()->settingsOf(ObjectTables::objectId("fishPond"))->placeMultiTiledObject(pond.x, pond.y, 1);
    for (int f : fish)
        if (!ContainerManager::manage->AddFishToPond(f, pond.x, pond.y)) return ivec2(-1);
    return stand;
}

/// This peer's player on `stand`, facing the pond, casts its rod with a tap and waits for the pond's
/// fish to come into its hands, then puts the catch window away. What came: the species in the hands
/// when the window opened, or a negative step at which it went wrong.
int reelFromPond(const Frame& frame, CharMovement& player, ivec2 stand) {
    if (!standAt(frame, player, groundOf(stand), 0)) return -2;
    holdItem("fishingRod", 150);
    for (int i = 0; i < 30; ++i) frame();
    pressUse(true);
    frame();
    frame();
    pressUse(false);
    if (!stepUntil(
            frame, [&] { return heldRod(player) && heldRod(player)->castComplete; }, 300))
        return -3;
    if (!stepUntil(
            frame, [] { return BugAndFishCelebration::isOpen(); }, 600))
        return -4;
    const int species = player.myEquip->currentlyHoldingItemId.get();
    stepUntil(
        frame, [] { return BugAndFishCelebration::bugAndFishCel->celebrationText->maxVisible == -1; }, 300);
    pressUse(true);
    frame();
    pressUse(false);
    if (!stepUntil(
            frame, [] { return !BugAndFishCelebration::isOpen(); }, 300))
        return -5;
    for (int i = 0; i < 30; ++i) frame();
    return species;
}

TEST(PondRod, TheHostReelsThePondsFishOutOneByOne) {
    FaultWatch faults;
    CharMovement* player = hostIsland();
    ASSERT_TRUE(player);
    Inventory& pockets = *Inventory::instance();
    const int perch = pockets.idOfKey("mudPerch"), loach = pockets.idOfKey("whiskeredLoach");
    // Fish come out last in, first out.
    const ivec2 stand = pondAhead({perch, loach});
    ASSERT_NE(stand, ivec2(-1));
    const ivec2 pond = stand + ivec2(0, 2);
    ContainerManager& containers = *ContainerManager::manage;

    EXPECT_EQ(reelFromPond(frame, *player, stand), loach) << "the pond's first fish";
    EXPECT_EQ(containers.GetAmountOfFishInPond(pond.x, pond.y), 1);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(loach), 1) << "into the pockets";
    EXPECT_EQ(FishPondDisplay::fishInPondAt(pond.x, pond.y), 1) << "the pond's text follows";
    EXPECT_EQ(reelFromPond(frame, *player, stand), perch) << "then the next";
    EXPECT_EQ(containers.GetAmountOfFishInPond(pond.x, pond.y), 0);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(perch), 1);

    // An empty pond gives nothing: the float rests there until the player reels it in.
    NetworkFishingRod& rod = *rodOf(*player);
    pressUse(true);
    frame();
    frame();
    pressUse(false);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return heldRod(*player)->castComplete; }, 300));
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_EQ(rod.fishOnLine.get(), NetworkFishingRod::nothingOnLine) << "nothing comes from an empty pond";
    }
    EXPECT_FALSE(BugAndFishCelebration::isOpen());
    closeIsland();
}

void runPondGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const std::string at = peerSetting("STAND");
    const ivec2 stand{std::stoi(at.substr(0, at.find(' '))), std::stoi(at.substr(at.find(' ') + 1))};
    const Frame frame = [&] { me.step(); };
    // The host's pond stands before the guest with its two fish.
    const ivec2 pond = stand + ivec2(-1, 2);
    ASSERT_TRUE(standAt(frame, *player, groundOf(stand), 0));
    me.report("sawTwo",
              me.stepUntil([&] { return FishPondDisplay::fishInPondAt(pond.x, pond.y) == 2; }, 600) ? "yes" : "no");
    const int species = reelFromPond(frame, *player, stand);
    me.report("reeled", std::to_string(species));
    me.report("pocketed", std::to_string(species >= 0 ? Inventory::instance()->getAmountOfItemInAllSlots(species) : 0));
    me.report("pondShows", me.stepUntil([&] { return FishPondDisplay::fishInPondAt(pond.x, pond.y) == 1; }, 300)
                               ? "one"
                               : std::to_string(FishPondDisplay::fishInPondAt(pond.x, pond.y)));
    leaveIsland(me);
}

TEST(PondRod, AGuestReelsAFishOutOfTheHostsPond) {
    FaultWatch faults;
    if (peerRole() == "guest") return runPondGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const int perch = Inventory::instance()->idOfKey("mudPerch");
    const ivec2 stand = pondAhead({perch, perch});
    ASSERT_NE(stand, ivec2(-1));
    const ivec2 pond = stand + ivec2(0, 2);
    ASSERT_TRUE(standAt(frame, *host, groundOf(stand), 0));

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("STAND", fmt::format("{} {}", stand.x + 1, stand.y));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 9000));
    EXPECT_EQ(group.value("guest", "sawTwo"), "yes");
    EXPECT_EQ(group.value("guest", "reeled"), std::to_string(perch)) << "the pond's fish came to the guest";
    EXPECT_EQ(group.value("guest", "pocketed"), "1");
    EXPECT_EQ(group.value("guest", "pondShows"), "one");
    EXPECT_EQ(ContainerManager::manage->GetAmountOfFishInPond(pond.x, pond.y), 1) << "the host's pond gave it";
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
