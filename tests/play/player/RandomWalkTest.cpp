// Five minutes of a player pushing the keys about at random over the island by the dock: walking,
// running, jumping at cliffs, into rivers and the sea. The body must never drop below the ground it
// is over, and must never stay stuck in one place while the keys push it about.
#include "PlayerStage.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace fm::test {
namespace {

constexpr std::array<const char*, 4> kMoveKeys{"<Keyboard>/w", "<Keyboard>/a", "<Keyboard>/s", "<Keyboard>/d"};

/// Holds a random set of movement keys, and now and then jump, for a random stretch.
struct RandomPusher {
    std::mt19937 random{7};
    int framesLeft = 0;
    std::array<bool, 4> held{};

    void step(Game& game) {
        if (--framesLeft > 0) return;
        framesLeft = std::uniform_int_distribution<int>(20, 150)(random);
        for (std::size_t k = 0; k < kMoveKeys.size(); ++k) {
            const bool down = std::uniform_int_distribution<int>(0, 2)(random) == 0;
            if (down != held[k]) game.hold(kMoveKeys[k], down);
            held[k] = down;
        }
        if (held[0] && held[2]) game.hold(kMoveKeys[2], held[2] = false); // always push somewhere
        if (!held[0] && !held[1] && !held[2] && !held[3]) game.hold(kMoveKeys[0], held[0] = true);
        // Mostly a tap of jump; sometimes a long hold, which brings a diver back up.
        const int jump = std::uniform_int_distribution<int>(0, 5)(random);
        if (jump <= 1) game.press("space", jump == 0 ? 90 : 1);
    }
};

TEST(PlayerWalk, FiveMinutesOfRandomWalkingNeverFallsThroughOrSticks) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    CharMovement& player = stage.player();
    RandomPusher pusher;
    vec3 windowStart = player.object().position();
    float windowPath = 0;
    vec3 last = windowStart;
    int belowGround = 0;
    const int frames = 5 * 60 * 60;
    for (int frame = 1; frame <= frames; ++frame) {
        pusher.step(stage.game());
        stage.game().step();
        const vec3 pos = player.object().position();
        windowPath += glm::length(vec2(pos.x - last.x, pos.z - last.z));
        last = pos;
        float ground = 0;
        bool water = false;
        if (PlayerStage::groundUnder(pos, ground, water) && pos.y < ground - 0.6f && !player.underWater) {
            if (++belowGround < 5)
                ADD_FAILURE() << "below the ground at " << pos.x << ", " << pos.y << ", " << pos.z << " (ground "
                              << ground << ") in frame " << frame;
        }
        if (frame % (15 * 60) == 0) {
            EXPECT_GT(windowPath, 3.0f) << "stuck near " << pos.x << ", " << pos.y << ", " << pos.z << " by frame "
                                        << frame;
            windowPath = 0;
        }
        ASSERT_GT(pos.y, -50.0f) << "fell out of the world in frame " << frame;
    }
    EXPECT_EQ(belowGround, 0);
}

} // namespace
} // namespace fm::test
