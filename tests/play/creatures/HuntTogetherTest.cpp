// A host and a guest meet the same creatures, and the guest hunts one by real input. The guest sees
// the creatures the host runs round it, in the same places; it clubs a browser, which flinches and
// cries and runs from it on both screens; held still, it is clubbed until it falls limp, leaves its
// loot on the ground and the guest earns the hunting experience and a hunt toward its tasks. (The browser is set to let
// the guest walk up to it; a wild one bolts on sight.)
#include "CreatureStage.h"

#include "../together/SharedIsland.h"
#include "animals/AnimalManager.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/Ragdoll.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "generation/island/GenerateMap.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "tools/MeleeAttacks.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// The island's hound, as its creatures know their kinds (a spawn code of 60).
constexpr int kHoundKind = 6;

AnimalAI* theBrowser() {
    NetworkIdentity* found = Network::find(static_cast<std::uint32_t>(std::stoul(peerSetting("BROWSER_ID"))));
    return found ? found->object().get<AnimalAI>() : nullptr;
}

/// One swing of the held club by the use button at the creature, as a player swings: it steps up to
/// an arm's length of a creature that has wandered on, from the side it stands, and turns to it. The
/// club's own hit box strikes it. `watch` is asked every frame of the swing.
bool clubOnce(
    const Frame& frame, CharMovement& player, AnimalAI& target, const std::function<void()>& watch = [] {}) {
    auto* equip = player.myEquip.get();
    auto* club = equip && equip->holdingPrefab ? equip->holdingPrefab->getInChildren<MeleeAttacks>(true) : nullptr;
    if (!club || !target.myDamageable) return false;
    const auto toTarget = [&] {
        vec3 to = target.object().position() - player.object().position();
        to.y = 0;
        return to;
    };
    if (const vec3 to = toTarget();
        glm::length(to) > 2.2f &&
        !standFacingEast(frame, player, target.object().position() - glm::normalize(to) * 1.6f))
        return false;
    if (const vec3 to = toTarget(); glm::dot(to, to) > 1e-6f)
        player.object().setRotation(math::lookRotation(glm::normalize(to)));
    if (!swingUntil(
            frame, [&] { return club->attackPlaying; }, 240))
        return false;
    return stepUntil(
        frame,
        [&] {
            watch();
            return !club->attackPlaying;
        },
        240);
}

/// Stands the player next to the creature: west of its tile, or where a tree or rock the guest may not
/// clear stands there, on another side of it (the swing turns to it).
bool standBeside(const Frame& frame, CharMovement& player, const AnimalAI& target) {
    const ivec2 at = WorldManager::tileOf(target.object().position());
    for (const ivec2 side : {ivec2(0, 0), ivec2(1, 1), ivec2(1, -1), ivec2(2, 0)})
        if (standWestOf(frame, player, at + side)) return true;
    return false;
}

/// The day's hunting experience, counted into the skill at the end of the day.
int huntingXp() { return CharLevelManager::todaysXp[static_cast<int>(CharLevelManager::SkillTypes::Hunting)]; }

int dropsNear(vec3 at) {
    int count = 0;
    for (DroppedItem* d : Scene::current().findObjectsOfType<DroppedItem>()) {
        const vec3 p = d->object().position() - at;
        count += p.x * p.x + p.z * p.z < 16;
    }
    return count;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(me.stepUntil([] { return theBrowser() != nullptr; }, 900));
    AnimalAI& browser = *theBrowser();
    // The creatures the host runs near this guest are here too.
    me.report("seen", std::to_string(creaturesNear(player.object().position(), 60).size()));
    holdItem("woodenClub", 200);
    const int xpBefore = huntingXp();
    const int huntsBefore = MilestoneManager::getMilestonePointsInt(DailyTaskGenerator::HuntAnimals);

    // A first blow: the browser flinches and cries, then runs.
    ASSERT_TRUE(standWestOf(frame, player, WorldManager::tileOf(browser.object().position())));
    Animator* anim = browser.myAnimation ? browser.myAnimation->myAnim.get() : nullptr;
    bool flinched = false;
    const int before = browser.getHealth();
    const vec3 hitAt = browser.object().position();
    const auto watchFlinch = [&] { flinched = flinched || (anim && anim->currentState(1) == "Hit"); };
    ASSERT_TRUE(clubOnce(frame, player, browser, watchFlinch));
    me.stepUntil(
        [&] {
            watchFlinch();
            return flinched;
        },
        60);
    me.report("lowered", yes(browser.getHealth() < before));
    me.report("flinched", yes(flinched));
    // Further than the blow's push alone takes it.
    const bool ran = me.stepUntil([&] { return glm::distance(browser.object().position(), hitAt) > 5; }, 600);
    me.report("ranOff", yes(ran));
    me.report("hurt");

    // The host holds it still once it hears of the hit; the guest finishes it.
    for (int i = 0; i < 30; ++i) frame();
    bool dead = false;
    for (int tries = 0; tries < 20 && !dead; ++tries) {
        // Each blow knocks it back: the guest steps up again before the next, as a player would.
        const vec3 to = browser.object().position() - player.object().position();
        if (glm::length(vec2(to.x, to.z)) > 2.5f) ASSERT_TRUE(standBeside(frame, player, browser));
        clubOnce(frame, player, browser);
        me.stepUntil([&] { return browser.isDead(); }, 20);
        dead = browser.isDead();
    }
    me.report("dead", yes(dead));
    me.report("healthLeft", std::to_string(browser.getHealth()));
    const vec3 fellAt = browser.object().position();
    const bool limp = me.stepUntil([&] { return browser.myAnimation && browser.myAnimation->dead(); }, 120);
    // Limp is the ragdoll's fall where the kind has one, else the animator's death.
    const Ragdoll* bones = browser.get<Ragdoll>();
    me.report("limp", yes(limp && (bones ? bones->ragDollOn : anim && anim->currentState(0) == "Die")));
    me.report("loot", yes(me.stepUntil([&] { return dropsNear(fellAt) > 0; }, 600)));
    me.report("hunts",
              std::to_string(MilestoneManager::getMilestonePointsInt(DailyTaskGenerator::HuntAnimals) - huntsBefore));
    me.report("xp", std::to_string(huntingXp() - xpBefore));
}

TEST(HuntTogether, TheGuestSeesTheCreaturesAndHuntsABrowserForItsLootAndExperience) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    NetworkNavMesh& nav = *NetworkNavMesh::nav;
    // A browser grazing on open grass by the dock, where the guest will stand.
    const ivec2 tile = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(tile, ivec2(-1));
    AnimalAI* made = nav.SpawnAnAnimalOnTile(40, tile.x + 2, tile.y);
    ASSERT_TRUE(made);
    AnimalAI& browser = *made;
    // Tame enough to let the guest walk up to it; the first blow leaves it hurt enough to run.
    browser.isSkiddish = false;
    browser.animalRunAwayAtHealth = static_cast<float>(browser.getMaxHealth() - 2);
    // The hounds by the dock hunt the guest standing beside it, and a bite that sweeps past the guest
    // can catch the browser as well; only the guest's own blows are to fell it, so theirs pass it by.
    ASSERT_TRUE(browser.myDamageable);
    browser.myDamageable->cantBeDamagedBy.push_back(kHoundKind);

    PeerGroup group(frame);
    group.setSetting("BROWSER_ID", std::to_string(browser.netId()));
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "hurt"); }, 9000));
    EXPECT_EQ(group.value("guest", "lowered"), "yes");
    EXPECT_EQ(group.value("guest", "flinched"), "yes");
    EXPECT_EQ(group.value("guest", "ranOff"), "yes");
    EXPECT_GE(std::stoi(group.value("guest", "seen")), 2);
    EXPECT_TRUE(browser.currentlyRunningFrom) << "it runs from the one who hit it";
    // Held still for the kill.
    ASSERT_TRUE(group.runUntil(
        [&] {
            if (!browser.isDead()) browser.holdStill(true);
            return group.reported("guest", "xp");
        },
        9000));
    EXPECT_EQ(group.value("guest", "dead"), "yes") << group.value("guest", "healthLeft") << " health left";
    EXPECT_EQ(group.value("guest", "limp"), "yes");
    EXPECT_EQ(group.value("guest", "loot"), "yes");
    EXPECT_EQ(group.value("guest", "xp"), "25");
    EXPECT_EQ(group.value("guest", "hunts"), "1") << "the kill counts once toward the guest's hunting";
    EXPECT_FALSE(browser.isSpawned()) << "the body goes back to the pool";
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
