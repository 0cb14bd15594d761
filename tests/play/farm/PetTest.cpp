// A pet by real play. The host's player pats its pup and the pup follows; walked away from, it runs
// to catch up. Beside a dig mound it picks up the scent, trots to the mound and signals at it. The
// player climbs onto a ledge two units high that no path leads up, and the pup faces the cliff and
// leaps up after it. A creature that sets upon the player is the pup's to fight. Patted again, the pup
// stays where it is while the player walks on; the pet whistle brings it along again. Knocked out, it
// faints and goes home. A guest's pat makes the host's pup follow the guest, and it keeps up as the
// guest walks off.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/Damageable.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "animals/pets/AnimalAI_Pet.h"
#include "engine/input/Input.h"
#include "engine/navigation/Navigation.h"
#include "generation/island/GenerateMap.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "tools/UseWhistle.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kPup = 19, kScrubhound = 6;
constexpr int kYardWide = 16, kYardHigh = 10, kLowWide = 8;

/// A yard by the dock: level ground to the west, and to the east a block raised two units, a ledge
/// that no path climbs.
ivec2 yardWithLedge() {
    WorldManager& w = *WorldManager::instance();
    const ivec2 corner = openYard(CreatureIsland::dockGrass(), ivec2(0), kYardWide, kYardHigh);
    if (corner == ivec2(-1)) return corner;
    const int h = w.heightMap(corner.x, corner.y);
    for (int dx = kLowWide; dx < kYardWide; ++dx)
        for (int dy = 0; dy < kYardHigh; ++dy) {
            const int x = corner.x + dx, y = corner.y + dy;
            w.heightMap(x, y) = h + 2;
            w.heightChunkHasChanged(x, y);
            w.addToChunksToRefreshList(x, y);
        }
    return corner;
}

TEST(Pets, AJumpFitsAClimbOfUpToThreeAndAQuarterOrAnyDropOfALedge) {
    struct Case {
        float from, to;
        bool jumps;
    };
    for (const Case c : {Case{1, 3, true}, Case{1, 2.9f, true}, Case{1, 4.25f, true}, Case{1, 5, false},
                         Case{1, 2.5f, false}, Case{5, 1, true}, Case{3, 1.2f, false}, Case{9, 0, true}})
        EXPECT_EQ(AnimalAI_Pet::jumpFits(c.from, c.to), c.jumps) << c.from << " to " << c.to;
}

TEST(Pets, APupFollowsItsPatterSniffsLeapsDefendsStaysAndComesToTheWhistle) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    PlayerStage& stage = island.stage;
    Game& game = island.game();
    CharMovement& player = island.player();
    const Frame frame = [&] { game.stepUnseen(1); };
    const ivec2 yard = yardWithLedge();
    ASSERT_NE(yard, ivec2(-1));
    WorldManager& w = *WorldManager::instance();
    const ivec2 start = yard + ivec2(2, 5);
    ASSERT_TRUE(stage.placeOnTile(start));
    for (int i = 0; i < 60; ++i) frame();
    FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(
        kPup, 2, "Biscuit",
        vec3(2.0f * start.x + 3, static_cast<float>(w.heightMap(start.x, start.y)), 2.0f * start.y));
    FarmAnimal* pup = nullptr;
    ASSERT_TRUE(stepUntil(
        frame, [&] { return (pup = farmAnimalNamed("Biscuit")) != nullptr; }, 120));
    AnimalAI_Pet& pet = *pup->get<AnimalAI_Pet>();
    AnimalAI& ai = *pup->myAi;
    ASSERT_TRUE(stepUntil(
        frame, [&] { return ai.agentRunning() && ai.myAgent->onMesh(); }, 600));
    // It sits where it was put until it has someone to follow.
    ai.minWaitTime = ai.maxWaitTime = 1e6f;
    ai.cancleCurrentDestination();
    const auto distanceToPlayer = [&] { return glm::distance(pup->object().position(), player.object().position()); };
    const auto pressInteract = [&] {
        Input::simulate("<Keyboard>/f", 1);
        for (int i = 0; i < 30; ++i) frame();
        Input::simulate("<Keyboard>/f", 0);
        frame();
    };
    const auto patPup = [&] {
        for (int tries = 0; tries < 6; ++tries) {
            stepUntil(
                frame, [&] { return pup->canPat; }, 300);
            if (!standFacingEast(frame, player, pup->object().position() - vec3(1.3f, 0, 0))) continue;
            if (FarmAnimal::inFront(player.object()) != pup) continue;
            const std::uint32_t before = pet.followingId.get();
            pressInteract();
            if (pet.followingId.get() != before) return true;
        }
        return false;
    };

    // Off the map there is no ground to land on: a pet at the island's edge never leaps out to sea.
    vec3 landing;
    EXPECT_FALSE(AnimalAI_Pet::landingPoint(vec3(3, 1, 3), vec3(-40, 1, -40), landing));
    EXPECT_TRUE(AnimalAI_Pet::landingPoint(pup->object().position(), player.object().position(), landing));

    // A pat: it follows its patter.
    ASSERT_TRUE(patPup());
    EXPECT_EQ(pet.followingId.get(), player.netId());

    // Left behind, it catches up.
    ASSERT_TRUE(stage.placeOnTile(start + ivec2(0, 4)));
    ASSERT_TRUE(stage.placeOnTile(start + ivec2(-2, -4)));
    EXPECT_TRUE(stepUntil(
        frame, [&] { return distanceToPlayer() < 7; }, 900))
        << distanceToPlayer() << " away";

    // A dig mound in reach: it takes up the scent, goes to it and signals.
    const ivec2 mound = start + ivec2(1, -2);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId("buriedMound"), mound.x, mound.y);
    bool tracked = false, signalled = false;
    stepUntil(
        frame,
        [&] {
            tracked = tracked || pet.tracking.get();
            signalled = signalled || pet.isSignalling();
            return signalled;
        },
        12000);
    EXPECT_TRUE(tracked) << "the scent is taken up";
    EXPECT_TRUE(signalled) << "at the mound it signals";
    if (signalled) {
        EXPECT_LT(glm::distance(pup->object().position(), pet.scent()), 3.0f);
    }
    // The island may hold finds of its own nearby: the one dug away is the one it signals at.
    const ivec2 signalledAt(static_cast<int>(pet.scent().x) / 2, static_cast<int>(pet.scent().z) / 2);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(-1, mound.x, mound.y);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(-1, signalledAt.x, signalledAt.y);
    EXPECT_TRUE(stepUntil(
        frame, [&] { return !pet.isSignalling() && !pet.tracking.get(); }, 300))
        << "a mound dug away ends the signal";

    // Up a ledge of two units that no path climbs: the pup leaps up after its player.
    ASSERT_TRUE(stepUntil(
        frame, [] { return !Navigation::building(); }, 600));
    const ivec2 top = yard + ivec2(kLowWide + 3, 5);
    ASSERT_TRUE(stage.placeOnTile(top));
    const float topHeight = static_cast<float>(w.heightMap(top.x, top.y));
    EXPECT_TRUE(stepUntil(
        frame, [&] { return pup->object().position().y > topHeight - 0.5f; }, 2400))
        << "still at height " << pup->object().position().y;

    // A creature that sets upon the player is the pup's to fight.
    AnimalAI* attacker = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kScrubhound * 10, top.x + 3, top.y + 2);
    ASSERT_TRUE(attacker);
    // Whatever hour it is, it comes for the player as a pack's call would send it.
    for (int i = 0; i < 5; ++i) frame();
    attacker->wakeUpAnimal();
    attacker->setCurrentlyAttacking(&player.object());
    ASSERT_TRUE(stepUntil(
        frame, [&] { return attacker->currentlyAttacking() == &player.object(); }, 60));
    const AnimalAI_Attack* bites = pup->get<AnimalAI_Attack>();
    EXPECT_TRUE(stepUntil(
        frame, [&] { return bites->currentlyAttacking.get() == &attacker->object(); }, 600))
        << "the pup defends its player";
    NetworkNavMesh::nav->UnSpawnAnAnimal(*attacker, false);
    for (int i = 0; i < 120; ++i) frame();

    // Patted again, it stays, and stays put as the player walks off.
    ASSERT_TRUE(patPup());
    EXPECT_EQ(pet.followingId.get(), 0u);
    const vec3 stayedAt = pup->object().position();
    ASSERT_TRUE(stage.placeOnTile(top + ivec2(3, 3)));
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_LT(glm::distance(pup->object().position(), stayedAt), 4.0f) << "a pup told to stay stays";

    // The pet whistle: it follows again and comes running.
    holdItem("petWhistle", 1);
    ASSERT_TRUE(stepUntil(
        frame,
        [&] { return player.myEquip->holdingPrefab && player.myEquip->holdingPrefab->getInChildren<UseWhistle>(); },
        120));
    pressUse(frame);
    EXPECT_TRUE(stepUntil(
        frame, [&] { return pet.followingId.get() == player.netId(); }, 60));
    EXPECT_TRUE(stepUntil(
        frame, [&] { return distanceToPlayer() < 5; }, 900))
        << distanceToPlayer() << " away";

    // Knocked out, it faints and goes home, keeping its record, rested and following nobody.
    const std::size_t records = FarmAnimalManager::manage->farmAnimalDetails.size();
    Damageable& body = *pup->get<Damageable>();
    body.attackAndDoDamage(body.maxHealth * 4, nullptr);
    for (int i = 0; i < 180; ++i) frame();
    EXPECT_EQ(farmAnimalNamed("Biscuit"), pup) << "the same pup, still in the world";
    EXPECT_EQ(FarmAnimalManager::manage->farmAnimalDetails.size(), records);
    EXPECT_EQ(body.health.get(), body.maxHealth);
    EXPECT_EQ(pet.followingId.get(), 0u);
    EXPECT_FALSE(ai.isDead());
    EXPECT_GT(distanceToPlayer(), 6.0f) << "it went home";
}

void runPetGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    FarmAnimal* pup = nullptr;
    ASSERT_TRUE(me.stepUntil([&] { return (pup = farmAnimalNamed("Rusty")) != nullptr; }, 1200));
    const AnimalAI_Pet& pet = *pup->get<AnimalAI_Pet>();
    // Up to the pup and facing it; it may shift as it stands, so the guest steps up again until it is
    // in front, then pats it with Interact.
    bool following = false;
    for (int tries = 0; tries < 8 && !following; ++tries) {
        const vec3 spot = pup->object().position() - vec3(1.3f, 0, 0);
        if (!standFacingEast(frame, player, spot) || !chunkHere(me, WorldManager::tileOf(spot))) continue;
        if (FarmAnimal::inFront(player.object()) != pup) continue;
        Input::simulate("<Keyboard>/f", 1);
        for (int i = 0; i < 30; ++i) frame();
        Input::simulate("<Keyboard>/f", 0);
        following = me.stepUntil([&] { return pet.followingId.get() == player.netId(); }, 120);
    }
    me.report("me", std::to_string(player.netId()));
    me.report("following", yes(following));
    // Off it goes, over the open grass to the west: the pup comes after it.
    const vec3 from = player.object().position();
    const Frame walk = [&] {
        showChunksAt(player.object().position());
        frame();
    };
    ASSERT_TRUE(standFacingEast(walk, player, from - vec3(12, 0, 0)));
    me.report("walked", std::to_string(static_cast<int>(glm::distance(from, player.object().position()))));
    const bool caughtUp = stepUntil(
        walk,
        [&] {
            const float apart = glm::distance(pup->object().position(), player.object().position());
            return apart < 7 && glm::distance(pup->object().position(), from) > 3;
        },
        2400);
    me.report("apart", std::to_string(glm::distance(pup->object().position(), player.object().position())));
    me.report("caughtUp", yes(caughtUp));
}

TEST(Pets, AGuestsPatMakesTheHostsPupFollowTheGuestAndKeepUp) {
    FaultWatch faults;
    if (playedAsGuest(runPetGuest)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    const ivec2 dock = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(dock, ivec2(-1));
    WorldManager& w = *WorldManager::instance();
    FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(
        kPup, 0, "Rusty",
        vec3(2.0f * (dock.x + 3), static_cast<float>(w.heightMap(dock.x + 3, dock.y)), 2.0f * dock.y));
    FarmAnimal* pup = nullptr;
    ASSERT_TRUE(stepUntil(
        frame, [&] { return (pup = farmAnimalNamed("Rusty")) != nullptr; }, 120));
    AnimalAI_Pet& pet = *pup->get<AnimalAI_Pet>();
    AnimalAI& ai = *pup->myAi;
    // It sits where it was put until it has someone to follow.
    ai.minWaitTime = ai.maxWaitTime = 1e6f;
    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "following"); }, 9000));
    ASSERT_EQ(group.value("guest", "following"), "yes") << "the guest's pat is answered";
    EXPECT_EQ(std::to_string(pet.followingId.get()), group.value("guest", "me")) << "the host's pup follows the guest";
    ASSERT_TRUE(group.runUntil(
        [&] {
            // The ground where the guest walks stands solid on the host too.
            if (Object* followed = pet.followed()) showChunksAt(followed->position());
            return group.reported("guest", "caughtUp");
        },
        6000));
    EXPECT_EQ(group.value("guest", "caughtUp"), "yes")
        << "it keeps up with the guest: " << group.value("guest", "apart");
    EXPECT_GE(std::stoi(group.value("guest", "walked")), 6) << "the guest went well away";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
