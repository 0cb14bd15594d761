// A fish takes the bait by itself, on the host, after a real cast: it finds the bobber ahead of it,
// swims up, nibbles and at last bites, and then keeps clear of every bobber for a few seconds. It
// never goes for a bobber whose rod already has something on the line, and a fish pooled in the middle
// of a fright comes back unafraid. A shark goes only for the iron rod's bobber, hooks itself, and once
// landed makes its way back to the water. On the iron rod's line of five, a shark reeled against snaps
// it and swims off; played by real input, it is landed on the bank and lies stunned there a while.
#include "../together/SharedIsland.h"
#include "RodStage.h"

#include "animals/combat/Damageable.h"
#include "animals/fish/CatchSharkScript.h"
#include "animals/fish/FishScript.h"
#include "animals/fish/FishType.h"
#include "engine/navigation/NavAgent.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "support/FaultWatch.h"
#include "tools/fishing/BobberScript.h"

#include <gtest/gtest.h>

#include <functional>

namespace fm::test {
namespace {

using namespace toys;
using namespace fishing;

/// Seconds of frames.
constexpr int secondsOf(float s) { return static_cast<int>(s * 60); }

class FishBite : public ::testing::Test {
protected:
    void SetUp() override {
        player = hostIsland();
        ASSERT_TRUE(player);
        const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
        const ivec2 bank = nearestTile(dock, [](ivec2 t) { return bankFacingEast(t); });
        ASSERT_NE(bank, ivec2(-1));
        ASSERT_TRUE(standAt(frame, *player, groundOf(bank), 90));
    }
    void TearDown() override { closeIsland(); }

    /// Takes the rod of that key in hand and casts it with a tap of use; the bobber once it floats.
    BobberScript* castWith(const std::string& rodKey) {
        const FishingRodCastAndReel* before = heldRod(*player);
        holdItem(rodKey, 150);
        stepUntil(
            frame, [&] { return heldRod(*player) && heldRod(*player) != before; }, 120);
        for (int i = 0; i < 30; ++i) frame();
        if (!heldRod(*player)) {
            ADD_FAILURE() << rodKey << " is not in the hand as a rod";
            return nullptr;
        }
        pressUse(true);
        frame();
        frame();
        pressUse(false);
        if (!stepUntil(
                frame, [&] { return heldRod(*player) && heldRod(*player)->castComplete; }, 300)) {
            ADD_FAILURE() << rodKey << " did not cast";
            return nullptr;
        }
        const FishingRodCastAndReel& held = *heldRod(*player);
        return held.bobber ? held.bobber->get<BobberScript>() : nullptr;
    }
    /// A creature of a kind in the water just short of the bobber, facing it.
    AnimalAI* facing(int kind, const BobberScript& bobber, float back) {
        const vec3 at = bobber.object().position() - vec3(back, 0, 0);
        AnimalAI* creature = AnimalManager::manage->spawnFreeAnimal(kind, vec3(at.x, 0, at.z));
        if (!creature) return nullptr;
        creature->object().setRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
        creature->setSleepPos(creature->object().position());
        Network::spawn(creature->object());
        return creature;
    }

    /// The shark swims, so the navigation area runs round the player as it does in play.
    static void runNavigation() {
        if (NetworkNavMesh::nav && !NetworkNavMesh::nav->isSpawned()) Network::spawn(NetworkNavMesh::nav->object());
    }
    /// A shark (a new one unless given) just short of the bobber, nose toward it, once it has found its
    /// way in the water.
    AnimalAI* sharkBy(const BobberScript& bobber, AnimalAI* shark = nullptr) {
        runNavigation();
        if (!shark) shark = facing(5, bobber, 2.0f);
        if (!shark || !stepUntil(
                          frame, [&] { return shark->myAgent && shark->myAgent->enabled(); }, secondsOf(20)))
            return nullptr;
        if (!shark->myAgent->warp(bobber.object().position() - vec3(2.5f, 1, 0))) return nullptr;
        shark->object().setRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
        return shark;
    }
    /// Sharks alive on this peer, in the water or on land.
    static int sharks(bool onLand) {
        int n = 0;
        for (CatchSharkScript* s : Scene::current().findObjectsOfType<CatchSharkScript>())
            n += s->object().activeInHierarchy() && s->isSpawned() && s->isOnLand.get() == onLand;
        return n;
    }

    FaultWatch faults;
    CharMovement* player = nullptr;
};

TEST_F(FishBite, AFishNibblesThenBitesAndKeepsClearAfterward) {
    BobberScript* bobber = castWith("fishingRod");
    ASSERT_TRUE(bobber);
    NetworkFishingRod& rod = *rodOf(*player);
    // Something already on the line: the fish leaves the bait alone.
    AnimalAI* fish = facing(1, *bobber, 1.5f);
    ASSERT_TRUE(fish);
    FishScript& taker = *fish->get<FishScript>();
    rod.fishOnLine = Inventory::instance()->idOfKey("mudPerch");
    for (int i = 0; i < secondsOf(6); ++i) {
        frame();
        ASSERT_FALSE(taker.lureInterestedIn) << "a fish never goes for a bobber whose rod is taken";
    }
    rod.fishOnLine = NetworkFishingRod::nothingOnLine;

    // Free again: the fish notices the bobber, nibbles and bites, opening the moment to strike.
    ASSERT_TRUE(stepUntil(
        frame, [&] { return taker.lureInterestedIn.get() == &bobber->object(); }, secondsOf(3)));
    EXPECT_EQ(taker.fishingRodInterestedIn.get(), &rod);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return taker.fishInterestedAndBiting; }, secondsOf(12)))
        << "it nibbles";
    ASSERT_TRUE(stepUntil(
        frame, [&] { return rod.bitten.get(); }, secondsOf(60)))
        << "it bites";
    EXPECT_EQ(rod.fishId.get(), fish->netId());
    // After its bite it keeps clear for three seconds, then looks again.
    ASSERT_TRUE(stepUntil(
        frame, [&] { return !taker.canSearch; }, secondsOf(2)));
    for (int i = 0; i < secondsOf(2.5f); ++i) {
        frame();
        ASSERT_FALSE(taker.lureInterestedIn) << "frightened fish ignore the bobber";
    }
    ASSERT_TRUE(stepUntil(
        frame, [&] { return taker.canSearch; }, secondsOf(1.5f)));

    // Pooled in the middle of a fright, a fish comes back unafraid.
    taker.fishStartScared();
    NetworkNavMesh::nav->UnSpawnAnAnimal(*fish, false);
    frame();
    AnimalAI* again = facing(1, *bobber, 1.5f);
    ASSERT_EQ(again, fish) << "the pooled fish is reused";
    EXPECT_TRUE(again->get<FishScript>()->canSearch);
}

TEST_F(FishBite, OnlyTheIronRodsBaitTakesASharkAndALandedSharkMakesForTheWater) {
    runNavigation();
    BobberScript* iron = castWith("ironFishingRod");
    ASSERT_TRUE(iron);
    ASSERT_TRUE(iron->catchSharks) << "the iron rod's bobber is the one for sharks";
    // The same bobber set not to catch sharks is left alone, though it is the only bait about.
    iron->catchSharks = false;
    AnimalAI* shark = facing(5, *iron, 2.0f);
    ASSERT_TRUE(shark);
    CatchSharkScript& hunter = *shark->get<CatchSharkScript>();
    for (int i = 0; i < secondsOf(4); ++i) {
        frame();
        ASSERT_FALSE(hunter.lureInterestedIn) << "a bobber not meant for sharks never draws one";
    }
    // It comes by the bait again, nose first.
    ASSERT_EQ(sharkBy(*iron, shark), shark) << "the shark finds its way in the water";
    iron->catchSharks = true;
    NetworkFishingRod& rod = *rodOf(*player);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return rod.fishOnLine.get() == NetworkFishingRod::sharkOnLine; }, secondsOf(15)))
        << "the shark swims up, lunges and hooks itself; it is "
        << glm::distance(shark->object().position(), iron->object().position()) << " from the bobber";
    EXPECT_FALSE(shark->isSpawned()) << "it left the water for the line";

    // A shark set down on the bank is a land creature heading for the nearest water.
    const vec3 bank = player->object().position() + vec3(-2, 0, 0);
    AnimalAI* landed = AnimalManager::manage->spawnFreeAnimal(5, bank);
    ASSERT_TRUE(landed);
    landed->setSleepPos(bank);
    Network::spawn(landed->object());
    CatchSharkScript& stranded = *landed->get<CatchSharkScript>();
    frame();
    EXPECT_TRUE(stranded.isOnLand.get());
    EXPECT_FALSE(landed->waterOnly);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return !stranded.isOnLand.get(); }, secondsOf(30)))
        << "back in the water";
    EXPECT_TRUE(landed->waterOnly);
}

TEST_F(FishBite, OnTheIronRodsStrongerLineASharkSnapsItWhenReeledAgainstAndIsLandedStunnedWhenPlayed) {
    NetworkFishingRod& rod = *rodOf(*player);
    const auto hookShark = [&] {
        BobberScript* iron = castWith("ironFishingRod");
        if (!iron || !sharkBy(*iron)) return false;
        return stepUntil(
            frame, [&] { return rod.fishOnLine.get() == NetworkFishingRod::sharkOnLine; }, secondsOf(15));
    };
    /// Holds use while `reel` says so, until the line is in or gone.
    const auto fight = [&](const std::function<bool()>& reel) {
        for (int i = 0; i < secondsOf(90) && rod.lineIsCasted; ++i) {
            pressUse(reel());
            frame();
        }
        pressUse(false);
        frame();
    };

    // Reeled against its every pull, the shark wears the iron rod's five through and swims off.
    ASSERT_TRUE(hookShark()) << "the shark takes the iron rod's bait";
    EXPECT_EQ(rod.fullLineHealth, 5) << "the iron rod's line";
    EXPECT_FLOAT_EQ(rod.currentLineHealth, 5);
    const int swimming = sharks(false);
    fight([&] { return rod.pulling.get(); });
    EXPECT_LE(rod.currentLineHealth, 0) << "snapped";
    EXPECT_EQ(rod.fishOnLine.get(), NetworkFishingRod::nothingOnLine);
    EXPECT_EQ(sharks(false), swimming + 1) << "the shark is free in the water again";
    rod.CmdSpawnSharkAtPos(0);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(sharks(true), 0) << "a shark that got away never comes ashore";
    for (int i = 0; i < 30; ++i) frame();

    // Played (reeling while it rests, letting it run while it pulls), it comes in: it lands on the bank
    // beside the player, lies stunned a while, and then makes its own way back to the water.
    ASSERT_TRUE(hookShark()) << "a second shark takes the bait";
    fight([&] { return !rod.pulling.get(); });
    EXPECT_GT(rod.currentLineHealth, 0) << "the line held";
    ASSERT_TRUE(stepUntil(
        frame, [&] { return sharks(true) == 1; }, secondsOf(5)))
        << "the landed shark is ashore";
    CatchSharkScript* ashore = nullptr;
    for (CatchSharkScript* s : Scene::current().findObjectsOfType<CatchSharkScript>())
        if (s->isSpawned() && s->isOnLand.get()) ashore = s;
    ASSERT_TRUE(ashore);
    Ref<Object> landedShark(&ashore->object());
    EXPECT_LT(glm::distance(landedShark->position(), player->object().position()), 4.0f) << "at the player's feet";
    ASSERT_TRUE(stepUntil(
        frame, [&] { return landedShark && landedShark->get<Damageable>()->isStunned(); }, 10))
        << "it lies stunned";
    rod.CmdSpawnSharkAtPos(0);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(sharks(true), 1) << "one landed shark comes ashore once";
    EXPECT_TRUE(stepUntil(
        frame, [&] { return landedShark && !ashore->isOnLand.get(); }, secondsOf(60)))
        << "back in the water";
}

} // namespace
} // namespace fm::test
