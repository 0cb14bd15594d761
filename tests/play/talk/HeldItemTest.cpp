// What the host sends about a resident's hands and face is checked by every peer before it is shown:
// a known item is built in the hand and a new one replaces it, an unknown item leaves the hands empty,
// an off-map target is no target; an emotion the face does not have is ignored, and a sky gaze asked
// for too long is cut short.
#include "ResidentDayStage.h"
#include "engine/animation/Animator.h"
#include "residents/looks/NPCIk.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(ResidentHands, BuildsKnownItemsRefusesUnknownOnesAndBoundsWhatTheWireAsks) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    NPCAI* resident = freeResidentAt(2, dock() + vec3(0, 0, 6));
    ASSERT_TRUE(resident);
    NPCHoldsItems& hands = handsOf(*resident);
    // Its own day would change what it holds meanwhile: its search for tasks rests.
    tasksOf(*resident).stopRoutine(tasksOf(*resident).myTaskRoutine);

    struct Case {
        const char* what;
        int id;
        int shown;
        bool model;
    };
    const int axe = NPCDoesTasks::idOf("roughAxe"), can = NPCDoesTasks::idOf("wateringCan");
    ASSERT_GE(axe, 0);
    ASSERT_GE(can, 0);
    for (const Case& c : {Case{"an axe", axe, axe, true}, Case{"a can in place of it", can, can, true},
                          Case{"an item no catalogue has", 1 << 20, -1, false}, Case{"nothing", -1, -1, false}}) {
        hands.changeItemHolding(c.id);
        frame();
        EXPECT_EQ(hands.holding(), c.shown) << c.what;
        EXPECT_EQ(bool(hands.holdingModel), c.model) << c.what;
    }
    // Empty hands end the use as well.
    hands.changeItemHolding(can);
    hands.setUsing(true);
    hands.changeItemHolding(-1);
    EXPECT_FALSE(hands.usingItem.get());

    hands.currentlyTargetingPos = vec2(-5, 1e6f);
    frame();
    EXPECT_EQ(hands.objectAttacking, nullptr) << "an off-map tile is no target";

    // The face: an unknown emotion is ignored; a gaze asked for ten minutes lasts at most its bound.
    NPCDoesTasks& tasks = tasksOf(*resident);
    tasks.RpcPlayEmotion(999);
    tasks.RpcPlayEmotion(-3);
    runFor(5, [] { return false; });
    tasks.RpcLookAtSkyAndGlee(600);
    NPCIk& look = *resident->get<NPCIk>();
    EXPECT_TRUE(runFor(30, [&] { return look.lookAtSky; })) << "it looks up";
    EXPECT_TRUE(runFor((NPCDoesTasks::maxSkySeconds + 2) * 60, [&] { return !look.lookAtSky; }))
        << "and down again within the bound";
}

} // namespace
} // namespace fm::test
