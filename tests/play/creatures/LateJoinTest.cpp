// A guest who joins once the island's creatures have long been about sees them as the host runs
// them: every creature near the guest on the host is on the guest's screen too, the same one (by its
// network id) in the same place, in the same look. A picture of the guest's screen is taken.
#include "CreatureStage.h"

#include "../together/SharedIsland.h"
#include "engine/core/SourceDir.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

/// How near the guest a creature must be to count: well inside the distance at which the host sends it.
constexpr float kNear = 30;

void runLateGuest(PeerChild& me) {
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    // The host's creatures round the guest reach it within a check or two of their observers.
    me.stepUntil([&] { return creaturesNear(player.object().position(), kNear).size() >= 3; }, 600);
    for (int i = 0; i < 90; ++i) me.step();
    std::ostringstream seen;
    for (AnimalAI* a : creaturesNear(player.object().position(), kNear)) {
        const vec3 at = a->object().position();
        seen << a->netId() << ' ' << at.x << ' ' << at.z << ' ' << a->creatureCode() << ' ';
    }
    me.report("seen", seen.str());
    const std::string folder = files::join(FENMOOR_SOURCE_DIR, "build/shots");
    files::makeFolder(folder);
    Renderer::screenshot(files::join(folder, "creatures_late_joiner.png"));
    me.report("done");
}

TEST(CreaturesLateJoin, AGuestJoiningLateSeesTheHostsCreaturesWhereTheyAre) {
    FaultWatch faults;
    if (peerRole() == "late") {
        playAsGuest(30, runLateGuest);
        return;
    }
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    Game& game = island.game();
    // The creatures come to life round the host's player and wander a good while first.
    ASSERT_TRUE(game.waitForUnseen([] { return liveCreatures().size() >= 10; }, 1800)) << liveCreatures().size();
    game.stepUnseen(600);

    PeerGroup group([&] { game.stepUnseen(1); });
    startGuest(group, {}, "late");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("late", "done"); }, 9000));
    std::istringstream seen(group.value("late", "seen"));
    std::uint32_t id = 0;
    float x = 0, z = 0;
    int code = 0, count = 0, elsewhere = 0, otherLook = 0;
    std::vector<std::uint32_t> shown;
    while (seen >> id >> x >> z >> code) {
        ++count;
        shown.push_back(id);
        NetworkIdentity* here = Network::find(id);
        const AnimalAI* a = here ? here->object().get<AnimalAI>() : nullptr;
        if (!a || !a->isSpawned()) {
            ++elsewhere;
            continue;
        }
        const vec3 at = a->object().position();
        // The guest's copy follows the host's by its transform, a moment behind.
        if (glm::length(vec2(at.x - x, at.z - z)) > 4) ++elsewhere;
        if (a->creatureCode() != code) ++otherLook;
    }
    EXPECT_GE(count, 3) << "the late guest sees too few creatures";
    EXPECT_EQ(elsewhere, 0) << "of " << count << " seen, some are not where the host has them";
    EXPECT_EQ(otherLook, 0) << "of " << count << " seen, some wear another look";
    // Every creature the host runs close by the guest is on the guest's screen.
    const CharMovement* guest = nullptr;
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (c != NetworkMapSharer::Instance->localChar) guest = c;
    ASSERT_TRUE(guest);
    int missing = 0;
    for (AnimalAI* a : creaturesNear(guest->object().position(), kNear * 0.5f))
        if (std::find(shown.begin(), shown.end(), a->netId()) == shown.end()) ++missing;
    EXPECT_EQ(missing, 0) << "creatures by the guest that it does not see";
    EXPECT_EQ(group.wait("late"), 0);
}

} // namespace
} // namespace fm::test
