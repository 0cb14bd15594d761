// The airship will not cast off while a player is left on the ground: the host, aboard with a boarding
// pass, works the airship's panel by keyboard and is told that everyone must come aboard, keeping the
// pass. The host steps back ashore; the guest, who watched from the dock, boards; the host boards again
// and casts off, and both arrive on the visiting island.
#include "../levels/LevelStage.h"
#include "../together/SharedIsland.h"
#include "TownTalk.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

/// Some other player stands within a few steps of the mast's middle: aboard the airship moored there.
bool otherPlayerAt(ivec2 mast) {
    const NetworkNavMesh* nav = NetworkNavMesh::nav;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!nav || !sharer || !sharer->localChar) return false;
    const vec3 middle{2.0f * mast.x + 1.0f, 0, 2.0f * mast.y + 1.0f};
    for (const Ref<Object>& character : nav->charsConnected) {
        if (!character || character.get() == &sharer->localChar->object()) continue;
        const vec3 at = character->position();
        if (glm::length(vec3(at.x, 0, at.z) - middle) < 6.0f) return true;
    }
    return false;
}

void pressKey(const Frame& round, const char* key) {
    Input::simulate(key, 1);
    for (int i = 0; i < 30; ++i) round();
    Input::simulate(key, 0);
    round();
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 mast = settingTile("MAST");
    me.report("ashore");
    // From the dock the guest watches the host go aboard, be turned down and step back ashore.
    bool seenAboard = false;
    ASSERT_TRUE(me.stepUntil(
        [&] {
            const bool aboard = otherPlayerAt(mast);
            seenAboard = seenAboard || aboard;
            return seenAboard && !aboard;
        },
        6000));
    ASSERT_TRUE(standInsideBeside(frame, player, mast));
    me.report("aboard");
    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(2); }, 6000));
    me.report("landed");
}

TEST(TownAirport, TheAirshipWaitsForEveryoneAboardThenFliesBoth) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    CharMovement& host = *NetworkMapSharer::Instance->localChar;
    const ivec2 mast = findObject("airshipMast");
    ASSERT_NE(mast, ivec2(-1));
    const vec3 shore = host.object().position();
    const ivec2 shoreTile{static_cast<int>(std::round(shore.x / 2)), static_cast<int>(std::round(shore.z / 2))};

    PeerGroup group(frame);
    const Frame round = [&] { group.round(); };
    startGuest(group, {{"MAST", mast}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ashore"); }, 9000));
    ASSERT_TRUE(standInside(round, host, mast));
    givePockets("boardingPass", 1);

    // The panel asks, the first answer casts off, and the airship refuses: the guest is still ashore.
    pressKey(round, "<Keyboard>/f");
    ASSERT_TRUE(group.runUntil([] { return talkingOf("AirshipReady"); }, 300)) << talkName();
    int frames = 0;
    ASSERT_TRUE(group.runUntil(
        [&] {
            Input::simulate(Input::keyPath("enter"), ++frames % 30 == 0 ? 1 : 0);
            return talkingOf("EveryoneIntoTheLift");
        },
        900))
        << talkName();
    Input::simulate(Input::keyPath("enter"), 0);
    EXPECT_EQ(inPockets("boardingPass"), 1) << "a refused flight keeps its pass";
    EXPECT_FALSE(NetworkMapSharer::Instance->tripUnderWay);
    readToTheEnd(round);

    // Back ashore; once the guest has boarded, aboard again and away.
    ASSERT_TRUE(standWestOf(round, host, shoreTile + ivec2(1, 0)));
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "aboard"); }, 6000));
    ASSERT_TRUE(standInside(round, host, mast));
    pressKey(round, "<Keyboard>/f");
    ASSERT_TRUE(group.runUntil([] { return talkingOf("AirshipReady"); }, 300));
    readToTheEnd(round);
    ASSERT_TRUE(group.runUntil([] { return arrivedOn(2); }, 6000));
    EXPECT_EQ(inPockets("boardingPass"), 0);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "landed"); }, 6000));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
