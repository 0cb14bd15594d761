// Taming by real play. A guest holding a grain charm pouch walks up to a wild creature of another
// kind and presses Interact: nothing is tamed and the pouch stays in the hand; a forged request for
// that creature is refused by the host too. Facing a wild Dartlet, the same press spends one pouch and
// the host makes an owned hen in its place, with the Dartlet's own look, seen by name on the guest.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "animals/taming/Taming.h"
#include "engine/input/Input.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kDartlet = 7, kTussockpuff = 28, kHen = 10;

/// A wild creature that stays where it was made and lets a player walk right up to it: the host puts
/// it back on its spot whenever it has strayed.
void holdOnSpot(AnimalAI* creature, vec3 spot) {
    if (!creature || !creature->object().activeInHierarchy()) return;
    creature->minWaitTime = creature->maxWaitTime = 1e6f;
    creature->isSkiddish = false;
    creature->myEnemies = 0;
    creature->setRunningFrom(nullptr);
    const vec3 d = creature->object().position() - spot;
    if (d.x * d.x + d.z * d.z < 0.25f) return;
    creature->cancleCurrentDestination();
    if (creature->myAgent) creature->myAgent->warp(spot);
    creature->object().setPosition(spot);
}

AnimalAI* wildOfKind(int kind) {
    for (AnimalAI* a : liveCreatures())
        if (a->animalId == kind && !a->get<FarmAnimal>() && a->object().activeInHierarchy()) return a;
    return nullptr;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(me.stepUntil([] { return wildOfKind(kDartlet) && wildOfKind(kTussockpuff); }, 900));
    holdItem("grainCharmPouch", 3);
    const int pouch = Inventory::instance()->idOfKey("grainCharmPouch");
    ASSERT_TRUE(
        me.stepUntil([&] { return player.myEquip && player.myEquip->currentlyHoldingItemId.get() == pouch; }, 120));
    // Up to the creature and facing it; it shifts about as it stands, so the player steps up again until
    // it is in front, then presses Interact once.
    const auto pressAt = [&](AnimalAI& creature) {
        for (int tries = 0; tries < 8; ++tries) {
            const vec3 spot = creature.object().position() - vec3(1.4f, 0, 0);
            if (!standFacingEast(frame, player, spot) || !chunkHere(me, WorldManager::tileOf(spot))) continue;
            if (taming::wildCreatureInFront(player.object()) != &creature) continue;
            Input::simulate("<Keyboard>/f", 1);
            for (int i = 0; i < 30; ++i) frame();
            Input::simulate("<Keyboard>/f", 0);
            for (int i = 0; i < 30; ++i) frame();
            return true;
        }
        return false;
    };
    AnimalAI& other = *wildOfKind(kTussockpuff);
    ASSERT_TRUE(pressAt(other));
    me.report("wrongKindStack", std::to_string(heldStack()));
    // A forged request for the wrong kind, as a modified client might send.
    player.get<CharPickUp>()->CmdPlaceOntoAnimal(pouch, other.netId());
    for (int i = 0; i < 60; ++i) frame();
    me.report("forged");

    AnimalAI& dartlet = *wildOfKind(kDartlet);
    ASSERT_TRUE(pressAt(dartlet));
    me.report("tamedStack", std::to_string(heldStack()));
    FarmAnimal* hen = nullptr;
    me.report("seenHen", yes(me.stepUntil([&] { return (hen = farmAnimalNamed("Pipkin")) != nullptr; }, 600)));
    if (hen && hen->myAi) me.report("henKind", std::to_string(hen->myAi->animalId));
    me.report("done");
}

TEST(Taming, AGuestTamesAWildDartletIntoAHenAndTheWrongKindStaysWild) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    const ivec2 dock = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(dock, ivec2(-1));
    // The Dartlet wears its second alternative look, which the tamed hen keeps.
    AnimalAI* dartlet = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kDartlet * 10 + 2, dock.x + 3, dock.y);
    AnimalAI* other = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kTussockpuff * 10, dock.x + 9, dock.y);
    ASSERT_TRUE(dartlet && other);
    const vec3 dartletSpot = dartlet->object().position(), otherSpot = other->object().position();
    const Ref<AnimalAI> dartletRef(dartlet), otherRef(other);
    const auto hold = [&] {
        holdOnSpot(dartletRef.get(), dartletSpot);
        holdOnSpot(otherRef.get(), otherSpot);
    };
    const std::uint32_t otherId = other->netId();
    const std::size_t recordsBefore = FarmAnimalManager::manage->farmAnimalDetails.size();

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil(
        [&] {
            hold();
            return group.reported("guest", "forged");
        },
        6000));
    for (int i = 0; i < 30; ++i) group.round();
    EXPECT_EQ(FarmAnimalManager::manage->farmAnimalDetails.size(), recordsBefore)
        << "neither the press nor the forged request tames a kind the pouch is not made for";
    NetworkIdentity* stillThere = Network::find(otherId);
    EXPECT_TRUE(stillThere && stillThere->object().activeInHierarchy()) << "the wrong kind stays in the world";
    EXPECT_EQ(group.value("guest", "wrongKindStack"), "3") << "no pouch is spent on the wrong kind";

    ASSERT_TRUE(group.runUntil(
        [&] {
            hold();
            return group.reported("guest", "done");
        },
        6000));
    EXPECT_EQ(group.value("guest", "tamedStack"), "2") << "one pouch for the one part that tamed";
    EXPECT_EQ(group.value("guest", "seenHen"), "yes");
    EXPECT_EQ(group.value("guest", "henKind"), std::to_string(kHen));
    const int record = recordNamed("Pipkin");
    ASSERT_GE(record, 0);
    const FarmAnimalDetails& hen = FarmAnimalManager::manage->farmAnimalDetails[static_cast<std::size_t>(record)];
    EXPECT_EQ(hen.animalId, kHen);
    EXPECT_EQ(hen.animalVariation, 2) << "the wild look carries over";
    EXPECT_FALSE(dartletRef && dartletRef->object().activeInHierarchy()) << "the wild Dartlet is gone";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
