// The whistle by real play: the host's player holds the tracker's whistle among the island's live
// creatures and blows it with the use button; the creatures on land within its reach are called and
// set off toward the whistler, while those out of reach carry on.
#include "CreatureStage.h"

#include "engine/navigation/NavAgent.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "tools/UseWhistle.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(Whistle, ABlowCallsTheCreaturesInReachToTheWhistler) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    PlayerStage& stage = island.stage;
    Game& game = island.game();
    const Frame frame = [&] { game.stepUnseen(1); };
    auto walker = [] {
        for (AnimalAI* a : liveCreatures())
            if (!a->waterOnly && !a->isDead() && a->agentRunning() && a->myAgent->onMesh()) return a;
        return static_cast<AnimalAI*>(nullptr);
    };
    ASSERT_TRUE(game.waitForUnseen([&] { return walker() != nullptr; }, 1800)) << liveCreatures().size() << " alive";
    AnimalAI* target = walker();
    const ivec2 at = WorldManager::tileOf(target->object().position());
    ASSERT_TRUE(stage.placeOnTile(PlayerStage::landNear(at + ivec2(3, 0))));
    holdItem("trackerWhistle", 1);
    CharMovement& player = stage.player();
    ASSERT_TRUE(stepUntil(
        frame,
        [&] { return player.myEquip->holdingPrefab && player.myEquip->holdingPrefab->getInChildren<UseWhistle>(); },
        120));
    UseWhistle& whistle = *player.myEquip->holdingPrefab->getInChildren<UseWhistle>();
    EXPECT_FALSE(whistle.callAnimalId.empty()) << "the plain whistle calls the land kinds";

    // In reach now, before it has had time to bolt from the player it has just seen.
    const auto heard =
        whistle.creaturesInReach(whistle.object().position(), player.object().position(), player.object().forward());
    pressUse(frame);
    const vec3 whistler = player.object().position();
    bool called = false;
    stepUntil(
        frame,
        [&] {
            for (AnimalAI* a : liveCreatures())
                if (a->beingCalled) called = true;
            return called;
        },
        60);
    EXPECT_TRUE(called) << heard.size() << " heard the whistle";
    for (AnimalAI* a : liveCreatures())
        if (a->beingCalled) {
            EXPECT_LT(glm::distance(a->myAgent->destination(), whistler), 4.0f) << a->animalName << " heads elsewhere";
        }
    // A creature far out of reach is never called.
    for (AnimalAI* a : liveCreatures())
        if (glm::distance(a->object().position(), whistler) > whistle.whistleRadius * 2) {
            EXPECT_FALSE(a->beingCalled);
        }

    // A call lasts at most eight seconds: then a called creature still on its way is back at its own pace,
    // and one that reached the whistler keeps the call's pace only until it next sets off.
    std::vector<AnimalAI*> wasCalled;
    for (AnimalAI* a : liveCreatures())
        if (a->beingCalled) wasCalled.push_back(a);
    const auto onItsWay = [](const AnimalAI& a) {
        return a.myAgent->remainingDistance() > a.myAgent->stoppingDistance;
    };
    for (int i = 0; i < 8 * 60 + 30; ++i) frame();
    for (AnimalAI* a : wasCalled) {
        if (!a->object().activeInHierarchy() || a->isDead() || !a->agentRunning()) continue;
        if (!onItsWay(*a)) {
            if (a->beingCalled && !a->flyingAnimal) {
                EXPECT_GE(a->myAgent->speed, a->getBaseSpeed() * 1.9f) << a->animalName << " waits at its own pace";
            }
            continue;
        }
        EXPECT_FALSE(a->beingCalled) << a->animalName << " is still being called on its way";
        if (!a->currentlyRunningFrom && !a->flyingAnimal) {
            EXPECT_LT(a->myAgent->speed, a->getBaseSpeed() * 1.5f) << a->animalName << " keeps the call's pace";
        }
    }
}

} // namespace
} // namespace fm::test
