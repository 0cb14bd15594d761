// Two residents walking straight at each other along open ground: one halts and stands as an obstacle
// while the other goes round it, then both walk on to where they were going. Neither sticks, and
// neither walks through the other. One standing idle in another's way is walked round.
#include "ResidentStage.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "residents/live/stopNPCsPushing.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>

namespace fm::test {
namespace {

constexpr int kGardener = 0, kGrocer = 1;

float flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

/// Two ends of a straight, open stretch of ground near `around` that agents of `areaMask` walk, about
/// `length` apart. Creatures swim and wade where residents never go, so the mesh holds ground that is
/// open to some agents only.
std::optional<std::pair<vec3, vec3>> openStretch(vec3 around, float length, unsigned areaMask) {
    for (int ring = 0; ring < 6; ++ring)
        for (int turn = 0; turn < 12; ++turn) {
            const float a = glm::radians(30.f * float(turn));
            const vec3 dir(std::cos(a), 0, std::sin(a));
            vec3 from, to;
            const vec3 centre = around + vec3(std::sin(a * 3), 0, std::cos(a * 3)) * (4.f * float(ring));
            if (!Navigation::nearestPoint(centre - dir * (length / 2), 1.f, from, areaMask) ||
                !Navigation::nearestPoint(centre + dir * (length / 2), 1.f, to, areaMask))
                continue;
            const NavPath path = Navigation::path(from, to, areaMask);
            // Straight and wide: a lone corner-free path, with walkable ground a body's width to each side.
            if (path.status != NavPathStatus::Complete || path.corners.size() != 2) continue;
            const vec3 side = glm::cross(dir, vec3(0, 1, 0)) * 2.f;
            if (Navigation::path(from + side, to + side, areaMask).corners.size() != 2 ||
                Navigation::path(from - side, to - side, areaMask).corners.size() != 2)
                continue;
            return std::pair{from, to};
        }
    return std::nullopt;
}

/// Two residents alive by the dock, with the ends of an open stretch of ground there.
struct Pair {
    NPCAI* first = nullptr;
    NPCAI* second = nullptr;
    vec3 a{0}, b{0};
};

std::optional<Pair> twoOnOpenGround() {
    if (!hostByTheDock()) return std::nullopt;
    Pair pair{bringToLife(kGardener, dock()), bringToLife(kGrocer, dock())};
    if (!pair.first || !pair.second) return std::nullopt;
    // Left to themselves the two would stop to chat with each other; here they only walk where sent.
    setIdleTasksAside(*pair.first);
    setIdleTasksAside(*pair.second);
    const unsigned walks = pair.first->myAgent->areaMask & pair.second->myAgent->areaMask;
    const auto stretch = openStretch(pair.first->object().position(), 14.f, walks);
    if (!stretch) return std::nullopt;
    std::tie(pair.a, pair.b) = *stretch;
    return pair;
}

void standAt(NPCAI& resident, vec3 at) {
    resident.myAgent->warp(at);
    resident.object().setPosition(at);
}

TEST(GiveWay, TwoResidentsHeadOnOneWaitsTheOtherGoesRoundAndBothWalkOn) {
    FaultWatch faults;
    const auto pair = twoOnOpenGround();
    ASSERT_TRUE(pair) << "two residents on open ground by the dock";
    const auto [first, second, a, b] = *pair;
    NavAgent& walkerA = *first->myAgent;
    NavAgent& walkerB = *second->myAgent;
    standAt(*first, a);
    standAt(*second, b);
    wait(10);
    ASSERT_TRUE(walkerA.setDestination(b) && walkerB.setDestination(a));

    const stopNPCsPushing& keepA = *first->get<stopNPCsPushing>();
    const stopNPCsPushing& keepB = *second->get<stopNPCsPushing>();
    float closest = 1e9f;
    bool oneWaited = false;
    const bool bothThere = runFor(1800, [&] {
        closest = std::min(closest, flat(first->object().position(), second->object().position()));
        oneWaited = oneWaited || (keepA.isStopped != keepB.isStopped);
        return flat(first->object().position(), b) < 1.5f && flat(second->object().position(), a) < 1.5f;
    });
    EXPECT_TRUE(oneWaited) << "one of the two halts for the other";
    EXPECT_TRUE(bothThere) << "both walk on: " << flat(first->object().position(), b) << " and "
                           << flat(second->object().position(), a) << " short";
    EXPECT_GT(closest, walkerA.radius + walkerB.radius - 0.2f) << "neither walks through the other";
    EXPECT_FALSE(keepA.isStopped || keepB.isStopped) << "nobody is left waiting";
}

TEST(GiveWay, AResidentStandingInTheWayIsWalkedRound) {
    FaultWatch faults;
    const auto pair = twoOnOpenGround();
    ASSERT_TRUE(pair) << "two residents on open ground by the dock";
    const auto [walker, stander, a, b] = *pair;
    standAt(*walker, a);
    standAt(*stander, (a + b) * 0.5f);
    wait(10);
    ASSERT_TRUE(walker->myAgent->setDestination(b));

    float closest = 1e9f;
    const bool through = runFor(1200, [&] {
        closest = std::min(closest, flat(walker->object().position(), stander->object().position()));
        return flat(walker->object().position(), b) < 1.5f;
    });
    EXPECT_TRUE(through) << "it gets past, " << flat(walker->object().position(), b) << " short";
    EXPECT_GT(closest, walker->myAgent->radius + stander->myAgent->radius - 0.2f) << "round it, not through it";
}

} // namespace
} // namespace fm::test
