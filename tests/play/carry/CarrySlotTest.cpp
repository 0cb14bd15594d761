// Carryables through a real slot: a new island from the title finds its carryables by the dock; one
// is carried off and put down elsewhere; the app is paused (which saves), the game is started again
// and the slot loaded from the title: the same carryables stand where they were left, and no new
// ones wash up on a loaded island.
#include "../saves/SaveStage.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/TempFolder.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace fm::test {
namespace {

struct Laid {
    int prefabId;
    vec3 at;
    bool operator<(const Laid& o) const { return prefabId != o.prefabId ? prefabId < o.prefabId : at.x < o.at.x; }
};

std::vector<Laid> laidOut() {
    std::vector<Laid> out;
    for (const auto& carry : WorldManager::instance()->allCarriables)
        if (carry) out.push_back({carry->prefabId, carry->object().position()});
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CarrySlot, ANewIslandsCarryablesComeBackFromItsSlotWhereTheyWereLeft) {
    FaultWatch faults;
    TempFolder home;
    std::vector<Laid> before;
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Wren"));
        game.step(10);
        auto& all = WorldManager::instance()->allCarriables;
        ASSERT_EQ(all.size(), 4u) << "a crate, a barrel, a log and a bale by the dock";
        // One moved by the host, as a put-down would leave it.
        PickUpAndCarry& crate = *all.front();
        crate.object().setPosition(crate.object().position() + vec3(6, 0.5f, -4));
        game.step(5);
        before = laidOut();
        Platform::deliverAppPause(true);
    }
    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(10);
    const std::vector<Laid> after = laidOut();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].prefabId, before[i].prefabId);
        EXPECT_LT(glm::length(after[i].at - before[i].at), 1e-3f) << i;
    }
}

} // namespace
} // namespace fm::test
