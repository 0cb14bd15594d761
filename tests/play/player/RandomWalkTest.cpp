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

    glm::vec3 stretchStart{0};

    // A player walled in by one way turns to another: after a stretch that went nowhere, the next
    // stretch pushes some other way, so only a body that no way can move counts as stuck.
    void step(Game& game, glm::vec3 at) {
        if (--framesLeft > 0) return;
        framesLeft = std::uniform_int_distribution<int>(20, 150)(random);
        const bool blocked = glm::length(glm::vec2(at.x - stretchStart.x, at.z - stretchStart.z)) < 0.5f;
        stretchStart = at;
        const std::array<bool, 4> before = held;
        std::array<bool, 4> next{};
        do {
            for (bool& down : next) down = std::uniform_int_distribution<int>(0, 2)(random) == 0;
            if (next[0] && next[2]) next[2] = false; // always push somewhere
            if (!next[0] && !next[1] && !next[2] && !next[3]) next[0] = true;
        } while (blocked && next == before);
        for (std::size_t k = 0; k < kMoveKeys.size(); ++k)
            if (next[k] != held[k]) game.hold(kMoveKeys[k], next[k]);
        held = next;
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
        pusher.step(stage.game(), player.object().position());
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
                                        << frame << (player.swimming ? ", swimming" : "")
                                        << (player.underWater ? ", under water" : "")
                                        << (player.grounded ? ", grounded" : "") << " (ground " << ground
                                        << (water ? ", water)" : ")");
            windowPath = 0;
        }
        ASSERT_GT(pos.y, -50.0f) << "fell out of the world in frame " << frame;
    }
    EXPECT_EQ(belowGround, 0);
}

} // namespace
} // namespace fm::test
