// A resident asked along helps with what its player holds: it takes out its own axe, pickaxe or can
// as the player does, chops the tree the player chops, waters a dry crop near the player, and claps
// when the player shows a fish it has just caught, joins the player's fight with a creature, and digs up
// what the player's metal detector finds. The
// player works by real input.
#include "../reshape/ReshapeStage.cpp"
#include "ResidentDayStage.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/combat/Damageable.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kGuide = 6;
/// The mound over a buried find.
constexpr int kFindMound = 30;

TEST(Helper, TakesOutItsOwnToolChopsBesideThePlayerWatersNearbyAndClapsForACatch) {
    FaultWatch faults;
    CharMovement* host = hostForPictures();
    ASSERT_TRUE(host);
    CharMovement& player = *host;
    const Frame step = [] { frame(); };
    const ivec2 tree = treeWithRoomWest(inlandTile());
    ASSERT_NE(tree, ivec2(-1));
    ASSERT_TRUE(standWestOf(step, player, tree));
    NPCAI* guide = bringToLife(kGuide, player.object().position() - vec3(3, 0, 0));
    ASSERT_TRUE(guide);
    player.CmdNPCStartFollow(guide->netId(), player.netId());
    ASSERT_EQ(guide->followingNetId.get(), player.netId());
    NPCHoldsItems& hands = handsOf(*guide);

    // Axe in hand: the follower takes its own, and strikes the tree the player strikes.
    holdItem("roughAxe");
    EXPECT_TRUE(runFor(120, [&] { return hands.holding() == NPCDoesTasks::idOf("roughAxe"); }))
        << "it takes out its axe, holding " << hands.holding();
    bool struckTree = false;
    const WorldManager& w = *WorldManager::instance();
    const int treeId = w.onTileMap(tree.x, tree.y);
    swingUntil(step, [&] {
        struckTree |= hands.usingItem.get() && ivec2(hands.currentlyTargetingPos.get()) == tree;
        return struckTree || w.onTileMap(tree.x, tree.y) != treeId;
    });
    EXPECT_TRUE(struckTree) << "it chops the same tree";
    shot("talk-helper-chops");

    // Pickaxe: its own pickaxe.
    holdItem("roughPickaxe");
    EXPECT_TRUE(runFor(120, [&] { return hands.holding() == NPCDoesTasks::idOf("roughPickaxe"); }));

    // Watering can, and a dry crop near by: it waters it.
    const auto crop =
        openLand(ivec2(int(player.object().position().x / 2), int(player.object().position().z / 2)) + ivec2(0, 3));
    ASSERT_TRUE(crop);
    plantDryCrop(*crop);
    holdItem("wateringCan");
    EXPECT_TRUE(runFor(120, [&] { return hands.holding() == NPCDoesTasks::idOf("wateringCan"); }));
    EXPECT_TRUE(runFor(1800, [&] { return w.tileTypeMap(crop->x, crop->y) == 8; }))
        << "it waters the dry crop: task " << int(tasksOf(*guide).currentTask) << " has " << tasksOf(*guide).hasTask
        << " at " << tasksOf(*guide).taskPosition.x << "," << tasksOf(*guide).taskPosition.z << " crop " << crop->x * 2
        << "," << crop->y * 2 << " resident " << guide->object().position().x << "," << guide->object().position().z
        << " type " << w.tileTypeMap(crop->x, crop->y) << " stopped " << guide->myAgent->isStopped << " dest "
        << guide->myAgent->destination().x << "," << guide->myAgent->destination().z << " path "
        << guide->myAgent->hasPath() << " remaining " << guide->myAgent->remainingDistance() << " using "
        << hands.usingItem.get();
    shot("talk-helper-waters");

    // A fish fresh from the water: it claps.
    holdItem("mudPerch", 1);
    EXPECT_TRUE(runFor(240, [&] { return guide->myAnim && guide->myAnim->getInt("Emotion") == 12; }))
        << "it claps for the catch";
    EXPECT_EQ(hands.holding(), -1) << "empty-handed for a fish";
    shot("talk-helper-claps");

    // A hound in a fight with the player: the follower takes out its club and joins in.
    holdItem("woodenClub");
    EXPECT_TRUE(runFor(120, [&] { return hands.holding() == NPCDoesTasks::idOf("woodenClub"); }));
    AnimalAI* hound = AnimalManager::manage->spawnFreeAnimal(6, player.object().position() + vec3(-1.5f, 0.5f, 2));
    ASSERT_TRUE(hound);
    // The player has struck it, so it is the player's fight.
    hound->lastAttackedBy = &player.object();
    const int full = hound->getHealth();
    bool fought = false;
    EXPECT_TRUE(runFor(2400,
                       [&] {
                           fought |= tasksOf(*guide).wantsToAttack.get() == hound;
                           return fought && (hound->object().destroyPending() || hound->getHealth() < full);
                       }))
        << "it fights the creature: set on it " << fought;
    shot("talk-helper-fights");
    // The hound falls: the fight is over, and an axe taken out now is answered with the follower's axe.
    // A blow in the hound's moment of invulnerability after the follower's own is not dealt: strike until it falls.
    EXPECT_TRUE(runFor(240, [&] {
        if (hound->object().destroyPending() || !hound->isActiveAndEnabled() || hound->isDead()) return true;
        if (hound->myDamageable) hound->myDamageable->attackAndDoDamage(1000, &player.object(), 0);
        return false;
    }));
    holdItem("roughAxe");
    EXPECT_TRUE(runFor(120, [&] { return hands.holding() == NPCDoesTasks::idOf("roughAxe"); }))
        << "after the fight it takes out its axe again, holding " << hands.holding();

    // A metal detector: the follower takes out its shovel, and digs up the find the detector beeps over.
    const auto spot = openLand(WorldManager::tileOf(player.object().position()) + ivec2(0, -4));
    ASSERT_TRUE(spot);
    const ivec2 find = *spot + ivec2(1, 0);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(kFindMound, find.x, find.y);
    ASSERT_TRUE(standWestOf(step, player, find));
    holdItem("metalDetector");
    const int shovel = NPCDoesTasks::idOf(tasksOf(*guide).myShovel);
    EXPECT_TRUE(runFor(120, [&] { return hands.holding() == shovel; })) << "it takes out its shovel";
    bool digging = false;
    swingUntil(
        step,
        [&] {
            digging |= tasksOf(*guide).currentTask == NPCDoesTasks::typeOfTask::FollowingAndDiggingTreasure;
            return digging &&
                   (w.onTileMap(find.x, find.y) != kFindMound || !w.getAllDropsOnTile(find.x, find.y).empty());
        },
        2400);
    EXPECT_TRUE(digging) << "it sets out to dig where the detector beeps";
    EXPECT_TRUE(w.onTileMap(find.x, find.y) != kFindMound || !w.getAllDropsOnTile(find.x, find.y).empty())
        << "and turns up the find";
    shot("talk-helper-digs");

    player.CmdNPCStartFollow(guide->netId(), 0);
    EXPECT_EQ(guide->followingNetId.get(), 0u);
}

} // namespace
} // namespace fm::test
