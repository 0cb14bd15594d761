// Lamps placed from the quick bar by real input, on the shipped island: on the host they light at dusk,
// shine at night and go out at dawn (with pictures of each); a guest's lamp does the same on the guest
// and on the host.
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "WeatherStage.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

/// The light of the lamp shown on a tile, or none.
Light* lampLightAt(ivec2 tile) {
    for (auto* view : Scene::current().findObjectsOfType<TileObjectView>())
        if (view->xPos == tile.x && view->yPos == tile.y)
            if (auto* light = view->object().getInChildren<Light>(true)) return light;
    return nullptr;
}

bool lit(ivec2 tile) {
    const Light* l = lampLightAt(tile);
    return l && l->enabled() && l->intensity > 0.3f;
}
bool dark(ivec2 tile) {
    const Light* l = lampLightAt(tile);
    return l && !l->enabled();
}

void setClock(int hour, int minute) {
    RealWorldTimeLight::time->currentHour = hour;
    RealWorldTimeLight::time->currentMinute = minute;
}

void ensureClock() {
    if (!Scene::current().findObjectOfType<RealWorldTimeLight>())
        RealWorldTimeLight::time = Scene::current().create("Clock")->add<RealWorldTimeLight>();
}

/// Stands beside the tile, takes one of the lamp into the hand and places it with the use button.
bool placeLamp(const Frame& frame, CharMovement& player, ivec2 tile, const std::string& key) {
    if (!standWestOf(frame, player, tile)) return false;
    holdItem(key, 1);
    for (int i = 0; i < 10; ++i) frame();
    pressUse(frame);
    const int id = ObjectTables::objectId(key + "Placed");
    return stepUntil(
        frame, [&] { return WorldManager::instance()->onTileMap(tile.x, tile.y) == id; }, 240);
}

ivec2 tileOf(const CharMovement& player) { return WorldManager::tileOf(player.object().position()); }

TEST(LampsPlaced, LampsPlacedByRealInputLightAtDuskAndGoOutAtDawn) {
    FaultWatch faults;
    HostedIsland island;
    ASSERT_TRUE(island.ok);
    CharMovement& player = *Scene::current().findObjectOfType<CharMovement>();
    const Frame frame = [&] { island.game->stepUnseen(1); };
    island.at(12, 0);

    const ivec2 first = grassWithRoomWest(tileOf(player));
    const ivec2 second = grassWithRoomWest(first + ivec2(0, 2), {first});
    const ivec2 third = grassWithRoomWest(first + ivec2(0, -2), {first, second});
    ASSERT_NE(first, ivec2(-1));
    EXPECT_TRUE(placeLamp(frame, player, second, "stoneLantern"));
    EXPECT_TRUE(placeLamp(frame, player, third, "glowcapLamp"));
    ASSERT_TRUE(placeLamp(frame, player, first, "reedLantern"));
    // A few steps back and to the south, so the picture holds all three; west of them when that is no ground.
    if (!standWestOf(frame, player, first + ivec2(0, -4))) {
        ASSERT_TRUE(standWestOf(frame, player, first - ivec2(2, 0)));
    }
    island.game->stepUnseen(90);
    EXPECT_TRUE(dark(first) && dark(second) && dark(third)) << "lamps stay dark by day";
    island.game->screenshot("lamps_noon");

    const int sunset = RealWorldTimeLight::time->getSunSetTime();
    island.at(sunset, 40);
    EXPECT_TRUE(stepUntil(
        frame, [&] { return lit(first) && lit(second) && lit(third); }, 60 * 4))
        << "lit at dusk";
    island.game->step(2);
    island.game->screenshot("lamps_dusk");
    island.at(22, 0);
    island.game->stepUnseen(60 * 3);
    // Full strength alone in its quarter; the island's grass may put one of the others in it too.
    EXPECT_GE(lampLightAt(first)->intensity, 0.75f - 1e-4f) << "full strength at night, or a fair share of it";
    island.game->step(2);
    island.game->screenshot("lamps_night");
    island.at(7, 0);
    EXPECT_TRUE(stepUntil(
        frame, [&] { return dark(first) && dark(second) && dark(third); }, 60 * 4))
        << "out at dawn";
    island.game->step(2);
    island.game->screenshot("lamps_dawn");
}

/// Rounds a peer waits for what it sees within a few hundred: the rounds are the same on any machine.
constexpr int kPatience = 60 * 10;

/// The guest follows the island's clock, which the host alone sets: it only watches the hour arrive.
void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    const ivec2 tile = settingTile("LAMP");
    me.report("placed", placeLamp(frame, player, tile, "stoneLantern") ? "yes" : "no");
    // The lamp's view and the hour come a few frames later: wait for them.
    const auto day = [&] { return clock.currentHour >= 7 && clock.currentHour < clock.getSunSetTime(); };
    const auto seen = [&] {
        const Light* l = lampLightAt(tile);
        return fmt::format("no: hour {} lamp {} on {} at {}", clock.currentHour, l ? "shown" : "missing",
                           l && l->enabled(), l ? l->intensity : 0.0f);
    };
    me.report("darkByDay", me.stepUntil([&] { return day() && dark(tile); }, kPatience) ? "yes" : seen());
    me.report("litAtNight",
              me.stepUntil([&] { return clock.currentHour == 21 && lit(tile); }, kPatience) ? "yes" : "no");
    me.report("outAtDawn",
              me.stepUntil([&] { return clock.currentHour == 7 && dark(tile); }, kPatience) ? "yes" : "no");
}

TEST(LampsPlaced, AGuestsLampLightsAndGoesOutOnTheGuestAndOnTheHost) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    ensureClock();
    setClock(12, 0);
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 tile = grassWithRoomWest(dock);
    ASSERT_NE(tile, ivec2(-1));

    PeerGroup group(frame);
    startGuest(group, {{"LAMP", tile}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "placed"); }, 12000));
    ASSERT_EQ(group.value("guest", "placed"), "yes");
    EXPECT_EQ(WorldManager::instance()->onTileMap(tile.x, tile.y), ObjectTables::objectId("stoneLanternPlaced"));
    // Noon holds until the guest has looked at its lamp by day.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "darkByDay"); }, kPatience + 600));
    EXPECT_EQ(group.value("guest", "darkByDay"), "yes");

    // The host looks at the guest's lamp through its own night and morning.
    const auto show = [&] {
        if (ChunkLoader* loader = ChunkLoader::instance()) {
            loader->object().setPosition({tile.x * 2.0f, 0, tile.y * 2.0f});
            loader->forceInstantUpdateAtPos();
        }
    };
    show();
    setClock(21, 0);
    EXPECT_TRUE(group.runUntil(
        [&] {
            show();
            return lit(tile);
        },
        kPatience))
        << "the host sees it lit at night";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "litAtNight"); }, kPatience + 600));
    EXPECT_EQ(group.value("guest", "litAtNight"), "yes");
    setClock(7, 0);
    EXPECT_TRUE(group.runUntil([&] { return dark(tile); }, kPatience)) << "and out in the morning";

    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, kPatience + 600));
    EXPECT_EQ(group.value("guest", "outAtDawn"), "yes");
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
