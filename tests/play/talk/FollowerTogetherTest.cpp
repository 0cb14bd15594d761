// A friend asked along by real talk on its day off follows the host, chats as a follower does, fights a
// hound that fights the host and digs up what the host's detector finds, then parts when the host says
// so. A guest standing by sees it all as the host does: the follow, the club in the resident's hand and
// its swing, the hound hurt with its numbers, the shovel at work, the hole opened and filled again, and
// the parting.
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "ResidentDayStage.h"
#include "TalkStage.h"
#include "animals/AnimalAI.h"
#include "animals/combat/DamageNumberPop.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/InventoryItem.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "residents/NPCStatus.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace fm::test {
namespace {

/// The gardener: a day off in the week, and a good friend of the host's.
constexpr int kFriend = 0;
constexpr int kHound = 6;
/// The mound over a buried find.
constexpr int kFindMound = 30;
/// The greeting's choices: chat, request, ask along, cancel; a follower's: keep going, part.
constexpr int kAskAlong = 2, kKeepGoing = 0, kPart = 1;

ivec2 settingTile(const char* name) {
    std::istringstream in(peerSetting(name));
    ivec2 t{-1, -1};
    in >> t.x >> t.y;
    return t;
}

/// The hound nearest the resident on this peer, alive or not.
AnimalAI* houndNear(const NPCAI& resident) {
    AnimalAI* best = nullptr;
    float bestD = 20;
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>()) {
        if (!a->isSpawned() || a->animalId != kHound || a->object().destroyPending()) continue;
        const float d = glm::distance(a->object().position(), resident.object().position());
        if (d < bestD) best = a, bestD = d;
    }
    return best;
}

/// Whether something dropped lies on or by the tile on this peer.
bool dropBy(ivec2 tile) {
    for (DroppedItem* drop : DroppedItem::allOnThisPeer())
        if (drop->isSpawned() && glm::distance(vec2(drop->object().position().x, drop->object().position().z),
                                               vec2(2.f * tile.x, 2.f * tile.y)) < 2.5f)
            return true;
    return false;
}

/// The mound has given way to what lay under it: something dropped by the tile, or a thing that stands
/// there now.
bool foundAt(ivec2 tile) {
    const int on = WorldManager::instance()->onTileMap(tile.x, tile.y);
    return on != kFindMound && (dropBy(tile) || on >= 0);
}

bool damageNumberShown() { return !Scene::current().findObjectsOfType<DamageNumberPop>().empty(); }

/// What the guest has seen of the follower so far, each part once it was true.
struct Seen {
    bool follows = false, club = false, swings = false, hurt = false, number = false;
    bool mound = false, shovel = false, digs = false, lowered = false, full = false, find = false, filled = false,
         parted = false;

    std::string houndLooks = "no hound";
    std::string fight() const {
        return fmt::format("club {} swings {} hurt {} number {} ({})", club, swings, hurt, number, houndLooks);
    }
    std::string dig() const {
        return fmt::format("shovel {} digs {} lowered {} full {} find {} filled {}", shovel, digs, lowered, full, find,
                           filled);
    }
};

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    const ivec2 home = settingTile("HOME"), find = settingTile("FIND");
    const int ground = std::stoi(peerSetting("FIND_H"));
    // It stands a little south, where the camera looks north over the host's work.
    setDown(*localPlayer(), worldOf(home + ivec2(-1, -7)) + vec3(0, 1, 0));
    ASSERT_TRUE(me.stepUntil([] { return liveResident(kFriend) != nullptr; }, 3000)) << "the resident is about";
    me.report("joined");
    const WorldManager& w = *WorldManager::instance();
    Seen seen;
    bool shotTaken = false;
    std::string fightSent, digSent;
    for (int frames = 0; frames < 60 * 400 && !seen.parted; ++frames) {
        if (!me.step()) break;
        NPCAI* gardener = liveResident(kFriend);
        if (!gardener) continue;
        if (CharMovement* local = localPlayer())
            if (Damageable* body = local->object().get<Damageable>()) body->changeHealth(body->maxHealth);
        const NPCDoesTasks& tasks = tasksOf(*gardener);
        const NPCHoldsItems& hands = handsOf(*gardener);
        const bool using_ = hands.usingItem.get() && hands.myAnim && hands.myAnim->getBool("Using");
        if (gardener->followingNetId.get() != 0 && !seen.follows) {
            seen.follows = true;
            me.report("follows", std::to_string(gardener->followingNetId.get()));
        }
        if (seen.follows && gardener->followingNetId.get() == 0) seen.parted = true;
        const bool clubInHand = hands.holding() == NPCDoesTasks::idOf(tasks.myWeapon) && hands.holdingModel;
        seen.club |= clubInHand;
        seen.swings |= clubInHand && using_;
        if (const AnimalAI* hound = houndNear(*gardener); hound && hound->myDamageable) {
            const bool hurt = hound->myDamageable->health.get() < hound->myDamageable->maxHealth;
            if (!seen.hurt)
                seen.houndLooks =
                    fmt::format("hound {}/{}", hound->myDamageable->health.get(), hound->myDamageable->maxHealth);
            seen.hurt |= hurt;
            seen.number |= hurt && damageNumberShown();
        }
        const bool shovelInHand = hands.holding() == NPCDoesTasks::idOf(tasks.myShovel) && hands.holdingModel;
        seen.shovel |= shovelInHand;
        seen.digs |= shovelInHand && using_ && ivec2(hands.currentlyTargetingPos.get()) == find;
        seen.lowered |= w.heightMap(find.x, find.y) < ground;
        // Out of the hole the shovel comes up full of the ground it dug.
        seen.full |= seen.lowered && !seen.filled && hands.currentlyHolding && hands.holdingModel &&
                     hands.currentlyHolding->myAnimType == InventoryItem::AnimType::ShovelAnimation &&
                     hands.holding() != NPCDoesTasks::idOf(tasks.myShovel);
        seen.mound |= w.onTileMap(find.x, find.y) == kFindMound;
        seen.find |= seen.mound && foundAt(find);
        seen.filled |= seen.lowered && w.heightMap(find.x, find.y) == ground;
        if (seen.fight() != fightSent) me.report("fightSeen", fightSent = seen.fight());
        if (seen.dig() != digSent) me.report("digSeen", digSent = seen.dig());
        if (seen.club && seen.swings && seen.hurt && seen.number && !shotTaken) {
            shot("talk-together-guest-fight");
            shotTaken = true;
            me.report("fight");
        }
        if (seen.shovel && seen.digs && seen.lowered && seen.full && seen.find && seen.filled) me.report("dig");
    }
    me.report("parted", seen.parted ? "yes" : "no");
    endGuestProcess(me, 20);
}

TEST(FollowerTogether, AFriendAskedAlongFightsAndDigsBesideTheHostAndTheGuestSeesItAll) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    CharMovement* host = hostForPictures();
    ASSERT_TRUE(host);
    CharMovement& player = *host;
    const ivec2 home = inlandTile();
    setDown(player, worldOf(home) + vec3(0, 1, 0));
    const auto spot = openLand(home + ivec2(0, -4));
    ASSERT_TRUE(spot);
    const ivec2 find = *spot + ivec2(1, 0);
    const WorldManager& w = *WorldManager::instance();
    const int ground = w.heightMap(find.x, find.y);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(kFindMound, find.x, find.y);

    // A good friend, and today its day off, with nowhere to be: it potters about near the host.
    if (NPCSchedual* plan = NPCSchedual::of(kFriend)) {
        plan->todaysSchedual.fill(Locations::Wonder);
        plan->dayOffSchedule.fill(Locations::Wonder);
    }
    NPCAI* gardener = bringToLife(kFriend, worldOf(home) + vec3(3, 0, 0));
    ASSERT_TRUE(gardener);
    NPCManager::status(kFriend)->relationshipLevel = 60;
    int dayOff = -1;
    for (int d = 1; d <= 7 && dayOff < 0; ++d)
        if (NPCManager::isDayOff(kFriend, d)) dayOff = d;
    ASSERT_GT(dayOff, 0) << "the gardener has a day off";
    WorldManager::instance()->day = dayOff;

    // The island's own hunters are not what is shown: the host is kept whole.
    const auto keep = [&] {
        if (Damageable* body = player.object().get<Damageable>()) body->changeHealth(body->maxHealth);
    };
    PeerGroup group([&] {
        frame();
        keep();
    });
    const auto both = [&] { group.round(); };
    group.setSetting("FIND_H", std::to_string(ground));
    startGuest(group, {{"HOME", home}, {"FIND", find}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 6000));

    // Asked along by talk: the first word of the day may be its hello, then the greeting's choice.
    bool accepted = false;
    for (int tries = 0; tries < 4 && gardener->followingNetId.get() == 0; ++tries)
        accepted |= talkTo(kFriend, {kAskAlong}, both).read("hangOutAccept");
    EXPECT_TRUE(accepted) << "it says yes on its day off";
    ASSERT_EQ(gardener->followingNetId.get(), player.netId()) << "it follows the host";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "follows"); }, 600));
    EXPECT_EQ(group.value("guest", "follows"), std::to_string(player.netId())) << "the guest sees whom it follows";
    // A follower's own talk, and on we go.
    const TalkRecord along = talkTo(kFriend, {kKeepGoing}, both);
    EXPECT_TRUE(along.read("FollowerTalk")) << (along.started() ? along.convos.front() : "no talk");
    EXPECT_EQ(gardener->followingNetId.get(), player.netId()) << "still along";

    // A hound in a fight with the host: the follower takes out its club and joins in.
    NPCHoldsItems& hands = handsOf(*gardener);
    NPCDoesTasks& tasks = tasksOf(*gardener);
    holdItem("woodenClub");
    EXPECT_TRUE(group.runUntil([&] { return hands.holding() == NPCDoesTasks::idOf(tasks.myWeapon); }, 120));
    // Let loose on the island as its creatures are, so that every peer has it.
    const ivec2 near = WorldManager::tileOf(player.object().position()) + ivec2(-1, 1);
    AnimalAI* hound = nullptr;
    ASSERT_TRUE(group.runUntil(
        [&] { return (hound = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kHound * 10, near.x, near.y)) != nullptr; },
        300));
    hound->lastAttackedBy = &player.object();
    const int full = hound->getHealth();
    bool fought = false;
    EXPECT_TRUE(group.runUntil(
        [&] {
            fought |= tasks.wantsToAttack.get() == hound;
            return fought && (hound->object().destroyPending() || hound->getHealth() < full);
        },
        2400))
        << "it fights the hound: set on it " << fought;
    EXPECT_TRUE(guestReached(group, "fight", 1200)) << group.value("guest", "fightSeen");
    shot("talk-together-host-fight");
    if (!hound->object().destroyPending()) Network::destroy(hound->object());

    // The detector beeps over the mound: the follower digs it open, its shovel comes up full, it waits
    // while a find lies there for the host to take, and fills the hole again.
    ASSERT_TRUE(standWestOf(both, player, find));
    holdItem("metalDetector");
    EXPECT_TRUE(group.runUntil([&] { return hands.holding() == NPCDoesTasks::idOf(tasks.myShovel); }, 120))
        << "it takes out its shovel";
    bool digging = false;
    swingUntil(
        both,
        [&] {
            digging |= tasks.currentTask == NPCDoesTasks::typeOfTask::FollowingAndDiggingTreasure;
            return digging && foundAt(find);
        },
        2400);
    EXPECT_TRUE(digging) << "it sets out to dig where the detector beeps";
    ASSERT_TRUE(foundAt(find)) << "and turns up the find: mound " << w.onTileMap(find.x, find.y) << " height "
                               << w.heightMap(find.x, find.y) << " of " << ground << " target "
                               << hands.currentlyTargetingPos.get().x << "," << hands.currentlyTargetingPos.get().y
                               << " find " << find.x << "," << find.y << " drops "
                               << DroppedItem::allOnThisPeer().size() << " holding " << hands.holding() << " task "
                               << int(tasks.currentTask);
    shot("talk-together-host-dig");
    gatherDropsNear(both, player, find);
    EXPECT_TRUE(group.runUntil([&] { return w.heightMap(find.x, find.y) == ground; }, 1200)) << "the hole is filled";
    EXPECT_TRUE(guestReached(group, "dig", 1200)) << group.value("guest", "digSeen");

    // Thanks, that's all for today: it goes back to its own day, on both peers.
    for (int tries = 0; tries < 3 && gardener->followingNetId.get() != 0; ++tries) talkTo(kFriend, {kPart}, both);
    EXPECT_EQ(gardener->followingNetId.get(), 0u) << "it parts";
    EXPECT_EQ(player.followedBy, -1);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "parted"); }, 1200));
    EXPECT_EQ(group.value("guest", "parted"), "yes");
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
