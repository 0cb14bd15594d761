// The host rides down alone and a guest joins while the host is in the mine: the guest arrives in the
// same mine, by the lift. A second trip down the same day finds the mine as the host left it; after
// the night both ride down into a new mine, again the same on both peers.
#include "LevelStage.h"

#include "../together/SharedIsland.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/levels/MineEnterExit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(1); }, 3000));
    const ivec2 mineLift = findObject("mineLift");
    const MineEnterExit* lift = MineEnterExit::mineExit;
    me.report("joined", fmt::format("{} {} {}", RealWorldTimeLight::time->underGround.get(), hex(groundPrint()),
                                    lift && lift->holds(player.object().position() + vec3(0, 0.5f, 0))));
    ASSERT_TRUE(standInsideBeside(frame, player, mineLift));
    me.report("inMineLift");
    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(0); }, 6000));
    const ivec2 lift0 = findObject("mineEntrance");
    ASSERT_TRUE(standInsideBeside(frame, player, lift0));
    me.report("inLift");
    // The night's window asks this player too before the day can change.
    const int day = NetworkMapSharer::Instance->daysChanged;
    const auto nextMine = [day] { return NetworkMapSharer::Instance->daysChanged > day && arrivedOn(1); };
    ASSERT_TRUE(confirmTheNightUntil(frame, nextMine, 20000));
    me.report("nextMine", hex(groundPrint()));
}

/// Stands the host in the lift with a pass, waits for everyone to be in it and rides.
bool ride(PeerGroup& group, CharMovement& host, ivec2 origin, int toLevel) {
    if (!standInside(frame, host, origin)) return false;
    givePockets("minePass", 1);
    MineEnterExit* lift = toLevel == 1 ? MineEnterExit::mineEntrance : MineEnterExit::mineExit;
    if (!lift || !group.runUntil([lift] { return lift->checkIfAllPlayersAreInElevator(); }, 900)) return false;
    host.get<CharPickUp>()->ConfirmUseMineElevator();
    return group.runUntil([toLevel] { return arrivedOn(toLevel); }, 6000);
}

TEST(MineDays, AGuestJoinsTheHostInTheMineAndEachDayHasItsOwnMine) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    WorldManager& world = *WorldManager::instance();
    CharMovement& host = *NetworkMapSharer::Instance->localChar;
    const ivec2 lift = findObject("mineEntrance");
    ASSERT_NE(lift, ivec2(-1));
    PeerGroup group(frame);
    ASSERT_TRUE(ride(group, host, lift, 1));
    const std::uint64_t firstMine = groundPrint();
    const ivec2 mineLift = findObject("mineLift");
    ASSERT_NE(mineLift, ivec2(-1));

    // A mark the host leaves in the mine, kept by the level store over a trip up and down.
    const ivec2 rock = nearestRock(mineLift);
    ASSERT_NE(rock, ivec2(-1));
    world.onTileMap(rock.x, rock.y) = -1;
    world.onTileChunkHasChanged(rock.x, rock.y);
    ASSERT_TRUE(ride(group, host, mineLift, 0));
    ASSERT_TRUE(ride(group, host, lift, 1));
    EXPECT_EQ(world.onTileMap(rock.x, rock.y), -1) << "the same day's mine comes back as it was left";

    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 9000));
    EXPECT_EQ(group.value("guest", "joined"), fmt::format("true {} true", hex(firstMine)))
        << "the guest arrives underground, in the same mine, by its lift";

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "inMineLift"); }, 3000));
    ASSERT_TRUE(ride(group, host, mineLift, 0));
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "inLift"); }, 6000));

    // The night draws tomorrow's seed; the next trip down builds a new mine on both peers.
    ASSERT_TRUE(nextMorning([&] { group.round(); }));
    ASSERT_TRUE(ride(group, host, lift, 1));
    const std::uint64_t nextMine = groundPrint();
    EXPECT_NE(nextMine, firstMine);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "nextMine"); }, 3000));
    EXPECT_EQ(group.value("guest", "nextMine"), hex(nextMine));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
