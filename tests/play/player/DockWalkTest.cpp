// Walked from the starting dock by the keys: north of it a red rock stands on the shore a step below
// the walker, its turned box reaching up just past the walker's foot. Pushed on north and then east
// along it, the walker runs round the rock's corner rather than standing still, turning, until it jumps.
#include "PlayerStage.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(PlayerWalk, NorthFromTheDockAndEastPastTheLowRockOnTheShoreNeverStandsStuck) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(5);
    stage.viewOnPlayer();
    CharMovement& player = stage.player();
    Game& game = stage.game();
    const auto flat = [&] {
        const vec3 p = player.object().position();
        return vec2(p.x, p.z);
    };
    // West to the cliff at the dock's end, where the walk north runs along the shore to the rock.
    game.hold("<Keyboard>/a", true);
    game.step(180);
    game.hold("<Keyboard>/a", false);
    game.step(10);
    for (const char* key : {"<Keyboard>/w", "<Keyboard>/d"}) {
        SCOPED_TRACE(key);
        game.hold(key, true);
        vec2 last = flat();
        // Each second of the push the walker gets somewhere.
        for (int second = 0; second < 3; ++second) {
            game.step(60);
            EXPECT_GT(glm::distance(flat(), last), 1.0f) << "stood stuck at " << flat().x << ", " << flat().y;
            last = flat();
        }
        game.hold(key, false);
        game.step(10);
    }
}

} // namespace
} // namespace fm::test
