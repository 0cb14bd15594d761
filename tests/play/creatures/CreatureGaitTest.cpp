// How a creature's gait reads from its movement against its own pace: one that only drifts a little
// (a pose settling, a nudge) stands still rather than shuffling on the spot, and one that turns on the
// spot steps round at a walk.
#include "CreatureStage.h"

#include "animals/AnimateAnimalAI.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// A plain brushbuck.
constexpr int kBuck = 40;

TEST(CreatureGait, ADriftStandsStillAWalkWalksAndATurnStepsRound) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    Game& game = island.game();
    AnimalAI* made = island.spawnByTheDock(kBuck);
    ASSERT_TRUE(made && made->myAnimation);
    AnimalAI& buck = *made;
    const AnimateAnimalAI& gait = *buck.myAnimation;
    buck.isSkiddish = false;
    buck.minWaitTime = buck.maxWaitTime = 1e6f;
    ASSERT_TRUE(game.waitForUnseen([&] { return buck.agentRunning(); }, 600));
    buck.myAgent->resetPath();
    // The body is the test's to move from here on: the agent no longer carries it.
    buck.myAgent->updatePosition = buck.myAgent->updateRotation = false;
    game.stepUnseen(120);
    const float pace = buck.getBaseSpeed();
    ASSERT_GT(pace, 0.0f);

    // Moved along at a share of its pace, straight ahead: below a tenth it stands, above it walks.
    for (const auto& [share, walks] : {std::pair{0.08f, false}, {0.5f, true}}) {
        const vec3 from = buck.object().position();
        for (int frame = 0; frame < 90; ++frame) {
            buck.object().setPosition(buck.object().position() + vec3(share * pace * Time::delta(), 0, 0));
            game.stepUnseen();
        }
        ASSERT_GT(buck.object().position().x - from.x, 0.5f * share * pace) << "the body was held back";
        if (walks)
            EXPECT_NEAR(gait.shownSpeed(), share * pace, 0.1f * pace) << share;
        else
            EXPECT_LT(gait.shownSpeed(), 0.02f * pace) << "a drift of " << share << " of its pace shows as a walk";
    }

    // Turned on the spot, a degree a frame, it steps round at a walk.
    for (int frame = 0; frame < 90; ++frame) {
        buck.object().setRotation(glm::angleAxis(glm::radians(1.0f), vec3(0, 1, 0)) * buck.object().rotation());
        game.stepUnseen();
    }
    EXPECT_NEAR(gait.shownSpeed(), pace, 0.1f * pace) << "turning on the spot it stands frozen";
}

} // namespace
} // namespace fm::test
