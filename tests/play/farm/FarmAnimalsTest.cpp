// Owned animals by real play. A guest walks up to the host's hen and pats it: the hen hops, calls and
// shows hearts on the guest's screen at once, and both peers see it patted. After the night the fed,
// patted hen has gained hearts and a day of age on both peers, the feeder it ate from stands empty,
// and the chick beside it, of age, has grown into a hen in the same place.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/input/Input.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include "input/InputMaster.h"
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kChick = 9, kHen = 10;

/// A hen that stands still where it is, so the player can walk up to it.
void holdStill(FarmAnimal& animal) {
    if (animal.myAi) animal.myAi->minWaitTime = animal.myAi->maxWaitTime = 1e6f;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(me.stepUntil([] { return farmAnimalNamed("Marigold") && farmAnimalNamed("Peep"); }, 900));
    FarmAnimal& hen = *farmAnimalNamed("Marigold");
    me.report("seenName", hen.getAnimalName());
    ASSERT_TRUE(guest.standAt(WorldManager::tileOf(hen.object().position())));
    // Up close, as a player walks up to an animal.
    const vec3 to = hen.object().position() - player.object().position();
    stepForward(frame, player, std::max(glm::length(vec2(to.x, to.z)) - 1.4f, 0.0f));
    me.report("inFront", yes(FarmAnimal::inFront(player.object()) == &hen));
    me.report("gap", std::to_string(glm::length(hen.object().position() - player.object().position())));
    // The press of Interact: the hen answers in the frame the press is read, on this screen, before
    // the host has heard of it.
    Input::simulate("<Keyboard>/f", 1);
    bool pressed = false, answered = false;
    for (int i = 0; i < 60 && !pressed; ++i) {
        frame();
        pressed = InputMaster::input->Interact();
        answered = pressed && !hen.canPat;
    }
    Input::simulate("<Keyboard>/f", 0);
    frame();
    me.report("answered", yes(answered));
    me.report("seenPatted", yes(me.stepUntil([&] { return hen.hasBeenPatted.get(); }, 300)));
    const int nights = nightsPassed();
    me.report("awake");
    ASSERT_TRUE(sleepThroughNight([&] { me.step(); }, nights));
    FarmAnimal* after = farmAnimalNamed("Marigold");
    ASSERT_TRUE(me.stepUntil([&] { return (after = farmAnimalNamed("Marigold")) && after->getAnimalAge() == 1; }, 600));
    me.report("hearts", std::to_string(after->getRelationship()));
    me.report("pattedAfter", yes(after->hasBeenPatted.get()));
    FarmAnimal* grown = nullptr;
    ASSERT_TRUE(me.stepUntil(
        [&] { return (grown = farmAnimalNamed("Peep")) && grown->myAi && grown->myAi->animalId == kHen; }, 900));
    me.report("grownKind", std::to_string(grown->myAi->animalId));
}

TEST(FarmAnimals, AGuestPatsAHenAndTheNightFeedsItRaisesItsHeartsAndGrowsTheChick) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Marigold", 3));
    ASSERT_TRUE(makeOwnedAnimal(kChick, "Peep", 7));
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    FarmAnimal& hen = *farmAnimalNamed("Marigold");
    holdStill(hen);
    holdStill(*farmAnimalNamed("Peep"));
    farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Peep"))].animalAge = 4;
    // A full feeder a few tiles from the hen; nothing else about to eat.
    WorldManager& world = *WorldManager::instance();
    const int trough = ObjectTables::objectId("feedTroughPlaced");
    ASSERT_GE(trough, 0);
    const ivec2 henTile = WorldManager::tileOf(hen.object().position());
    const ivec2 feeder = findTile(henTile + ivec2(0, 4), [&](ivec2 t) {
        return world.onTileMap(t.x, t.y) == -1 && !world.waterMap(t.x, t.y) && world.heightMap(t.x, t.y) >= 1;
    });
    ASSERT_NE(feeder, ivec2(-1));
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(trough, feeder.x, feeder.y);
    NetworkMapSharer::Instance->RpcOpenCloseTile(feeder.x, feeder.y, 1);
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_EQ(world.onTileStatusMap(feeder.x, feeder.y), 1);

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "awake"); }, 6000));
    EXPECT_EQ(group.value("guest", "seenName"), "Marigold");
    EXPECT_EQ(group.value("guest", "inFront"), "yes") << group.value("guest", "gap");
    EXPECT_EQ(group.value("guest", "answered"), "yes") << "the hop, call and hearts come with the press";
    EXPECT_EQ(group.value("guest", "seenPatted"), "yes") << group.value("guest", "why");
    const FarmAnimalDetails& record = farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Marigold"))];
    EXPECT_TRUE(record.hasBeenPatted) << "the host's record counts the guest's pat";

    const int nights = nightsPassed();
    NetworkMapSharer::Instance->RpcAddADay(NetworkMapSharer::Instance->mineSeed.get() + 1);
    ASSERT_TRUE(sleepThroughNight([&] { group.round(); }, nights));
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "grownKind"); }, 3000));
    const FarmAnimalDetails& fed = farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Marigold"))];
    EXPECT_EQ(fed.animalRelationShip, 5) << "fed and patted: +5, under the cap of 75";
    EXPECT_TRUE(fed.ateYesterDay);
    EXPECT_FALSE(fed.hasBeenPatted) << "a new day, a new pat";
    EXPECT_EQ(world.onTileStatusMap(feeder.x, feeder.y), 0) << "the feeder was eaten empty";
    EXPECT_EQ(world.onTileMap(feeder.x, feeder.y), trough) << "a feeder is emptied, never taken away";
    EXPECT_EQ(group.value("guest", "hearts"), "5");
    EXPECT_EQ(group.value("guest", "pattedAfter"), "no");
    const FarmAnimalDetails& chick = farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Peep"))];
    EXPECT_EQ(chick.animalId, kHen) << "of age, the chick grows up";
    EXPECT_EQ(chick.animalRelationShip, 0) << "unfed and unpatted, it stays at nothing";
    EXPECT_EQ(group.value("guest", "grownKind"), std::to_string(kHen));
    EXPECT_EQ(farm.agentInSlot(chick.agentListId), farmAnimalNamed("Peep")) << "the hen in the chick's slot";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
