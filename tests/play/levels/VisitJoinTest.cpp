// The host flies alone to the visiting island and a guest joins while it is there: the guest arrives
// on the same visiting island, on the landed airship's deck, and sees the host's changes there. Then
// both fly home to the island as the host left it.
#include "LevelStage.h"

#include "../together/SharedIsland.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/levels/AirportEntranceExit.h"
#include "world/objects/TileObjectSettings.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

// The guest's half of the test, run through playedAsGuest. It tells the host how far it is through
// me.report alone, so each key and the layout of each value must match what the host waits for and
// compares below.
void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(2); }, 6000));
    const ivec2 landed = findObject("landedAirship");
    const AirportEntranceExit* deck = AirportEntranceExit::exit;
    const ivec2 mark = settingTile("MARK");
    const WorldManager& world = *WorldManager::instance();
    // Four fields in the order the host expects, "true <print> true -1": off the island, the
    // ground's print, standing on the deck, and the tile at the mark. A missing deck gives false
    // here, so it shows up as a mismatch in the host's comparison. This goes out before "landing",
    // because the host reads both once "landing" has come.
    me.report("joined", fmt::format("{} {} {} {}", RealWorldTimeLight::time->offIsland.get(), hex(groundPrint()),
                                    deck && deck->holds(player.object().position() + vec3(0, 0.5f, 0)),
                                    world.onTileMap(mark.x, mark.y)));
    me.report("landing", hex(printAround(landed, 1)));
    ASSERT_TRUE(standInsideBeside(frame, player, landed));
    me.report("aboard");
    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(0); }, 6000));
    const ivec2 mast = findObject("airshipMast");
    me.report("island", fmt::format("{} {}", tileText(mast), hex(printAround(mast, 1))));
}

TEST(VisitJoin, AGuestJoinsTheHostOnTheVisitingIslandAndBothFlyHome) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    WorldManager& world = *WorldManager::instance();
    CharMovement& host = *NetworkMapSharer::Instance->localChar;
    CharPickUp& hands = *host.get<CharPickUp>();
    const ivec2 mast = findObject("airshipMast");
    ASSERT_NE(mast, ivec2(-1));
    // Taken before take-off, as the reference for the island the host comes back to.
    const std::uint64_t islandBefore = levelPrint();

    ASSERT_TRUE(standInside(frame, host, mast));
    givePockets("boardingPass", 1);
    PeerGroup group(frame);
    // No guest has been started yet, so the host by itself has to satisfy this check.
    ASSERT_TRUE(group.runUntil([] { return AirportEntranceExit::entrance->CheckIfAllPlayersAreInAirShip(); }, 600));
    hands.ConfirmUseAirshipTakeOff();
    ASSERT_TRUE(group.runUntil([] { return arrivedOn(2); }, 6000));
    // Printed before the mark is made but compared with the guest's print from after it, so the
    // comparison needs a print that clearing one tile object leaves unchanged.
    const std::uint64_t visit = groundPrint();
    const ivec2 landed = findObject("landedAirship");
    ASSERT_NE(landed, ivec2(-1));

    // A mark the host leaves by the landing before the guest comes: the guest must be sent it.
    const ivec2 rock = findTile(landed, [&](ivec2 t) {
        // Tiles without settings are passed over, and so are objects spanning several tiles:
        // clearing a single tile must take away the whole object.
        const auto* rules = world.settingsOf(world.onTileMap(t.x, t.y));
        return rules && !rules->isMultiTileObject;
    });
    ASSERT_NE(rock, ivec2(-1)) << "something stands on the visiting island";
    world.onTileMap(rock.x, rock.y) = -1;
    world.onTileChunkHasChanged(rock.x, rock.y);

    // Started only once the mark is made, so the guest can't have seen the object standing there.
    // MARK gives it the tile to look at.
    startGuest(group, {{"MARK", rock}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "landing"); }, 9000));
    EXPECT_EQ(group.value("guest", "joined"), fmt::format("true {} true -1", hex(visit)))
        << "the guest arrives on the same visiting island, on the airship's deck, with the host's change";
    EXPECT_EQ(group.value("guest", "landing"), hex(printAround(landed, 1)));

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "aboard"); }, 3000));
    // The host boards after the guest has reported "aboard", so the check that follows can count
    // both players.
    ASSERT_TRUE(standInside(frame, host, landed));
    ASSERT_TRUE(group.runUntil([] { return AirportEntranceExit::exit->CheckIfAllPlayersAreInAirShip(); }, 600));
    hands.ConfirmUseAirshipTakeOff();
    ASSERT_TRUE(group.runUntil([] { return arrivedOn(0); }, 6000));
    EXPECT_EQ(levelPrint(), islandBefore) << "the island came back as it was left";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "island"); }, 6000));
    EXPECT_EQ(group.value("guest", "island"), fmt::format("{} {}", tileText(mast), hex(printAround(mast, 1))))
        << "the guest, who never saw the island, builds the same one on the way home";
    // The guest's result is collected before the shared island is ended; 0 means its half ended
    // without a failure.
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
