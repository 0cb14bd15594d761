// A host and a guest farm through three nights by real input. Each tills grass, sows and waters its own
// crop and waters it again every morning; both lie down in their beds and sleep. The watered crops grow a
// stage a night and are picked by hand when ripe; the host's unwatered crop lags at its first stage, and
// its winter crop, sown in summer, withers on the first night. A crop in a tanked sprinkler's square is
// watered every night without a can, and a compost bin filled on the first day finishes after its night.
// Both peers hold the same field.
#include "DayStage.h"
#include "Farmer.h"

#include "../together/SharedIsland.h"

#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kNights = 3;

WorldManager& world() { return *WorldManager::instance(); }

ivec2 parseTile(const std::string& text) {
    ivec2 t{-1};
    std::sscanf(text.c_str(), "%d %d", &t.x, &t.y);
    return t;
}

std::string tileText(ivec2 t) {
    const WorldManager& w = world();
    return fmt::format("{} {} {}", w.tileTypeMap(t.x, t.y), w.onTileMap(t.x, t.y), w.onTileStatusMap(t.x, t.y));
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinAsGuest(me));
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    Farmer farmer{[&] { me.step(); }, NetworkMapSharer::Instance->localChar.get()};
    const ivec2 plot = parseTile(peerSetting("PLOT"));
    const ivec2 bed = parseTile(peerSetting("BED"));
    const ivec2 sprinkled = parseTile(peerSetting("SPRINKLED"));
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    me.report("tilled", farmer.till(plot) ? "yes" : "no");
    me.report("sown", farmer.sow(plot, "sunpodSeeds", "sunpodCrop") ? "yes" : "no");
    for (int night = 1; night <= kNights; ++night) {
        me.report(fmt::format("watered{}", night), farmer.water(plot) ? "yes" : "no");
        me.report(fmt::format("inBed{}", night), farmer.goToBed(bed) ? "yes" : "no");
        me.report(fmt::format("morning{}", night), farmer.sleepUntilMorning(night) ? "yes" : "no");
        me.report(fmt::format("plot{}", night), tileText(plot));
        me.report(fmt::format("sprinkled{}", night), tileText(sprinkled));
        if (sharer.daysChanged != night) break;
    }
    me.report("picked", farmer.pick(plot, "sunpod", 3) ? "yes" : "no");
    me.report("sunpods", std::to_string(carried("sunpod")));
    me.stepUntil([] { return world().clientLock.empty(); }, 120);
    me.report("field", tileText(plot));
    me.finish();
    endSharedIsland();
}

TEST(FarmDays, AHostAndAGuestSowWaterAndSleepUntilHarvestWhileTheDryCropLagsAndTheWinterCropWithers) {
    FaultWatch faults;
    if (peerRole() == "guest") {
        runGuest();
        return;
    }
    DayStage stage;
    ASSERT_TRUE(stage.ready());
    WorldManager& w = world();
    const ivec2 c = stage.openLand(7);
    ASSERT_NE(c, ivec2(-1));
    // The host's three plots in a row, the guest's plot and the two beds below them, all on grass.
    const ivec2 watered = c + ivec2(-2, -2), dry = c + ivec2(0, -2), winter = c + ivec2(2, -2);
    const ivec2 guestPlot = c + ivec2(-2, 2), hostBed = c + ivec2(1, 1), guestBed = c + ivec2(1, 3);
    // In the far corners: a brass sprinkler with its tank and a plot in its square, and a compost bin.
    const ivec2 sprinkler = c + ivec2(5, 5), sprinkled = c + ivec2(4, 4), bin = c + ivec2(-5, 5);
    const auto put = [&](const char* key, ivec2 t, int status) {
        w.onTileMap(t.x, t.y) = ObjectTables::objectId(key);
        w.onTileStatusMap(t.x, t.y) = status;
        w.onTileChunkHasChanged(t.x, t.y);
        w.addToChunksToRefreshList(t.x, t.y);
    };
    put("brassSprinkler", sprinkler, 0);
    put("waterTankPlaced", sprinkler + ivec2(1, 0), 0);
    put("compostBinPlaced", bin, -2);
    for (ivec2 t : {watered, dry, winter, guestPlot, sprinkled}) {
        w.tileTypeMap(t.x, t.y) = 1;
        w.tileTypeChunkHasChanged(t.x, t.y);
        w.addToChunksToRefreshList(t.x, t.y);
    }
    placeBed(hostBed);
    placeBed(guestBed);
    dryWeather();

    PeerGroup group([&] { stage.game().stepUnseen(1); });
    Farmer host{[&] { group.round(); }, &stage.player()};
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("PLOT", fmt::format("{} {}", guestPlot.x, guestPlot.y));
    group.setSetting("BED", fmt::format("{} {}", guestBed.x, guestBed.y));
    group.setSetting("SPRINKLED", fmt::format("{} {}", sprinkled.x, sprinkled.y));
    group.start("guest");
    ASSERT_TRUE(host.till(watered));
    ASSERT_TRUE(host.sow(watered, "sunpodSeeds", "sunpodCrop"));
    ASSERT_TRUE(host.till(dry));
    ASSERT_TRUE(host.sow(dry, "sunpodSeeds", "sunpodCrop"));
    ASSERT_TRUE(host.till(winter));
    ASSERT_TRUE(host.sow(winter, "frostleekSeeds", "frostleekCrop"));
    ASSERT_TRUE(host.water(winter));
    ASSERT_TRUE(host.till(sprinkled));
    ASSERT_TRUE(host.sow(sprinkled, "sunpodSeeds", "sunpodCrop"));
    ASSERT_TRUE(host.deposit(bin, "leafMould", 3));
    ASSERT_EQ(w.allChangers.size(), 1u);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "sown"); }, 6000));
    EXPECT_EQ(group.value("guest", "tilled"), "yes");
    EXPECT_EQ(group.value("guest", "sown"), "yes");

    const int sunpod = ObjectTables::objectId("sunpodCrop");
    for (int night = 1; night <= kNights; ++night) {
        dryWeather();
        ASSERT_TRUE(host.water(watered)) << "night " << night;
        ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", fmt::format("inBed{}", night)); }, 6000));
        ASSERT_EQ(group.value("guest", fmt::format("inBed{}", night)), "yes") << "night " << night;
        if (night == 1) {
            EXPECT_EQ(w.allChangers.size(), 1u) << "the compost waits for its night";
        }
        ASSERT_TRUE(host.goToBed(hostBed)) << "night " << night;
        ASSERT_TRUE(host.sleepUntilMorning(night)) << "night " << night;
        ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", fmt::format("plot{}", night)); }, 6000));
        EXPECT_EQ(w.onTileStatusMap(watered.x, watered.y), night) << "a watered crop grows a stage a night";
        EXPECT_EQ(w.onTileMap(dry.x, dry.y), sunpod);
        EXPECT_EQ(w.onTileStatusMap(dry.x, dry.y), 0) << "an unwatered crop lags";
        EXPECT_EQ(w.onTileMap(winter.x, winter.y), ObjectTables::objectId("witheredCrop"))
            << "a winter crop withers in summer";
        EXPECT_EQ(group.value("guest", fmt::format("plot{}", night)), tileText(guestPlot)) << "night " << night;
        EXPECT_EQ(w.tileTypeMap(watered.x, watered.y), 7) << "the ground dried overnight";
        EXPECT_EQ(w.tileTypeMap(sprinkled.x, sprinkled.y), 8) << "the sprinkler waters after the night dries";
        EXPECT_EQ(w.onTileStatusMap(sprinkled.x, sprinkled.y), night - 1) << "sown dry, then sprinkled nightly";
        EXPECT_EQ(group.value("guest", fmt::format("sprinkled{}", night)), tileText(sprinkled)) << "night " << night;
    }
    ASSERT_TRUE(group.runUntil([&] { return w.allChangers.empty(); }, 60 * 60)) << "the compost bin finishes";
    EXPECT_EQ(w.onTileStatusMap(bin.x, bin.y), -2) << "and stands empty again";
    EXPECT_EQ(w.onTileStatusMap(guestPlot.x, guestPlot.y), kNights) << "the guest's crop is ripe too";
    ASSERT_TRUE(host.pick(watered, "sunpod", 3));
    EXPECT_EQ(carried("sunpod"), 3) << "three pods fall from the vine";
    EXPECT_EQ(w.onTileStatusMap(watered.x, watered.y), 1) << "the vine steps back two stages to bear again";
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 6000));
    EXPECT_EQ(group.value("guest", "picked"), "yes");
    EXPECT_EQ(group.value("guest", "sunpods"), "3");
    EXPECT_EQ(w.onTileStatusMap(guestPlot.x, guestPlot.y), 1);
    EXPECT_EQ(group.value("guest", "field"), tileText(guestPlot));
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
