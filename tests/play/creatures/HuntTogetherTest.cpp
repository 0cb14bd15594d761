// A host and a guest meet the same creatures, and the guest hunts one by real input. The guest sees
// the creatures the host runs round it, in the same places; it clubs a browser, which flinches and
// cries and runs from it on both screens; held still, it is clubbed until it falls limp, leaves its
// loot on the ground and the guest earns the hunting experience and a hunt toward its tasks. (The browser is set to let
// the guest walk up to it; a wild one bolts on sight.)
#include "CreatureStage.h"

#include "../together/SharedIsland.h"
#include "animals/AnimalEyes.h"
#include "animals/AnimalManager.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/Ragdoll.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/particles/ParticleSystem.h"
#include "generation/island/GenerateMap.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "support/PeerGroup.h"
#include "tools/MeleeAttacks.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace fm::test {
namespace {

/// The island's hound, as its creatures know their kinds (a spawn code of 60).
constexpr int kHoundKind = 6;

AnimalAI* theBrowser() {
    NetworkIdentity* found = Network::find(static_cast<std::uint32_t>(std::stoul(peerSetting("BROWSER_ID"))));
    return found ? found->object().get<AnimalAI>() : nullptr;
}

/// Stands the player an arm's length from the creature, on open dry ground, facing it: first on the
/// side it stands, else turning round the creature. The guest may not clear a tree or rock (its map is
/// the host's copy), and from the water the club is out of hand, so those sides are passed over.
bool standBeside(const Frame& frame, CharMovement& player, const AnimalAI& target) {
    const WorldManager& w = *WorldManager::instance();
    const vec3 at = target.object().position();
    vec3 to = at - player.object().position();
    to.y = 0;
    const vec3 first = glm::dot(to, to) > 1e-6f ? glm::normalize(to) : vec3(1, 0, 0);
    for (int turn = 0; turn < 16; ++turn) {
        const float angle = glm::radians(45.0f * static_cast<float>((turn % 8 + 1) / 2) * (turn % 2 ? 1.0f : -1.0f));
        const float reach = turn < 8 ? 1.6f : 2.0f;
        const vec3 way(first.x * std::cos(angle) - first.z * std::sin(angle), 0,
                       first.x * std::sin(angle) + first.z * std::cos(angle));
        const vec3 spot = at - way * reach;
        const ivec2 tile = WorldManager::tileOf(spot);
        if (!WorldManager::isPositionOnMap(tile.x, tile.y) || w.waterMap(tile.x, tile.y) ||
            w.heightMap(tile.x, tile.y) < 1)
            continue;
        if (const int id = w.onTileMap(tile.x, tile.y); id != -1) {
            const TileObjectSettings* rules = w.settingsOf(id);
            if (!rules || rules->isMultiTileObject || TileObjectView::solidSize(*rules) != vec3(0)) continue;
        }
        if (!standFacingEast(frame, player, spot) || player.swimming) continue;
        player.object().setRotation(math::lookRotation(way));
        return true;
    }
    return false;
}

/// One swing of the held club by the use button at the creature, as a player swings: it steps up to
/// an arm's length of a creature that has wandered on (always the same length: a small look of the
/// kind is missed from a tile away) and turns to it. The club's own hit box strikes it. `watch` is
/// asked every frame of the swing.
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
        (std::abs(glm::length(to) - 1.6f) > 0.3f || player.swimming) && !standBeside(frame, player, target))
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

/// Open grass near the dock with dry land all round, for the browser to graze on: at the water's
/// edge it would be cornered when it ran, and the guest would strike at it from the water, where the
/// club is out of hand.
ivec2 openGrassInland(ivec2 dock) {
    const WorldManager& w = *WorldManager::instance();
    // Near enough that the host shares it with a guest just come ashore.
    const auto open = [&](ivec2 t, int h) {
        if (w.heightMap(t.x, t.y) != h || w.waterMap(t.x, t.y)) return false;
        const TileObjectSettings* rules = w.settingsOf(w.onTileMap(t.x, t.y));
        return w.onTileMap(t.x, t.y) == -1 || (rules && rules->isGrass && TileObjectView::solidSize(*rules) == vec3(0));
    };
    const ivec2 found = nearestWhere(dock, 25, [&](ivec2 t) {
                            if (!WorldManager::isPositionOnMap(t.x - 6, t.y - 6) ||
                                !WorldManager::isPositionOnMap(t.x + 8, t.y + 6) || w.tileTypeMap(t.x + 2, t.y) != 1)
                                return false;
                            const int h = w.heightMap(t.x, t.y);
                            for (int dy = -3; dy <= 3; ++dy)
                                for (int dx = -1; dx <= 5; ++dx) {
                                    const ivec2 n = t + ivec2(dx, dy);
                                    if (w.waterMap(n.x, n.y)) return false;
                                    if (std::abs(dy) <= 1 && dx >= 1 && dx <= 3 && !open(n, h)) return false;
                                }
                            return h >= 1;
                        }).value_or(ivec2(-1));
    return found != ivec2(-1) ? found : grassWithRoomWest(dock);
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
    // Every creature that falls beside the guest while it hunts is a kill of its own: the hounds
    // that come for it may be clubbed as well, and each such kill earns its own experience and hunt.
    std::set<const AnimalAI*> fallen;
    int killXp = 0;
    const auto noteKills = [&] {
        for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
            if (a->isSpawned() && a->isDead() && !fallen.count(a) &&
                glm::distance(a->object().position(), player.object().position()) < 8) {
                fallen.insert(a);
                killXp += std::clamp(a->dangerValue / 80, 1, 100);
            }
    };
    const Frame step = [&] {
        frame();
        noteKills();
    };
    ASSERT_TRUE(stepUntil(
        step, [] { return theBrowser() != nullptr; }, 900));
    AnimalAI& browser = *theBrowser();
    // The creatures the host runs near this guest are here too.
    me.report("seen", std::to_string(creaturesNear(player.object().position(), 60).size()));
    holdItem("woodenClub", 200);
    const int xpBefore = huntingXp();
    const int huntsBefore = MilestoneManager::getMilestonePointsInt(DailyTaskGenerator::HuntAnimals);

    // A first blow: the browser flinches and cries, then runs.
    ASSERT_TRUE(standBeside(step, player, browser));
    Animator* anim = browser.myAnimation ? browser.myAnimation->myAnim.get() : nullptr;
    bool flinched = false;
    const int before = browser.getHealth();
    const vec3 hitAt = browser.object().position();
    const auto watchFlinch = [&] { flinched = flinched || (anim && anim->currentState(1) == "Hit"); };
    ASSERT_TRUE(clubOnce(step, player, browser, watchFlinch));
    stepUntil(
        step,
        [&] {
            watchFlinch();
            return flinched;
        },
        60);
    me.report("lowered", yes(browser.getHealth() < before));
    me.report("flinched", yes(flinched));
    // Further than the blow's push alone takes it.
    const bool ran = stepUntil(
        step, [&] { return glm::distance(browser.object().position(), hitAt) > 5; }, 600);
    me.report("ranOff", yes(ran));
    me.report("hurt");

    // The host holds it still once it hears of the hit; the guest finishes it.
    for (int i = 0; i < 30; ++i) step();
    bool dead = false;
    for (int tries = 0; tries < 20 && !dead; ++tries) {
        // Each blow knocks it back: the guest steps up again before the next, as a player would.
        const vec3 to = browser.object().position() - player.object().position();
        if (glm::length(vec2(to.x, to.z)) > 2.5f) {
            ASSERT_TRUE(standBeside(step, player, browser));
        }
        clubOnce(step, player, browser);
        stepUntil(
            step, [&] { return browser.isDead(); }, 20);
        dead = browser.isDead();
    }
    me.report("dead", yes(dead));
    me.report("healthLeft", std::to_string(browser.getHealth()));
    const vec3 fellAt = browser.object().position();
    const bool limp = stepUntil(
        step, [&] { return browser.myAnimation && browser.myAnimation->dead(); }, 120);
    // Limp is the ragdoll's fall where the kind has one, else the animator's death.
    const Ragdoll* bones = browser.get<Ragdoll>();
    me.report("limp", yes(limp && (bones ? bones->ragDollOn : anim && anim->currentState(0) == "Die")));
    const AnimalEyes* eyes = browser.get<AnimalEyes>();
    me.report("deadEyes", yes(eyes && eyes->shownLook() == AnimalEyes::Look::Dead));
    // As the body goes back to the host's pool it leaves this screen in a puff where its loot falls.
    const NetId id = browser.netId();
    const ParticleSystem* smoke = ParticleManager::manage ? ParticleManager::manage->deathSmoke : nullptr;
    const bool gone = stepUntil(
        step, [&] { return Network::find(id) == nullptr; }, 600);
    me.report("puffed", yes(gone && smoke && smoke->liveCount() > 0));
    me.report("loot", yes(stepUntil(
                          step, [&] { return dropsNear(fellAt) > 0; }, 600)));
    me.report("hunts",
              std::to_string(MilestoneManager::getMilestonePointsInt(DailyTaskGenerator::HuntAnimals) - huntsBefore));
    me.report("xp", std::to_string(huntingXp() - xpBefore));
    me.report("kills", std::to_string(fallen.size()));
    me.report("killXp", std::to_string(killXp));
    me.report("browserFell", yes(fallen.count(&browser) > 0));
}

TEST(HuntTogether, TheGuestSeesTheCreaturesAndHuntsABrowserForItsLootAndExperience) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    NetworkNavMesh& nav = *NetworkNavMesh::nav;
    // A browser grazing on open grass near the dock, where the guest will stand.
    const ivec2 tile = openGrassInland(GenerateMap::instance()->landmarks.startingDockPosition);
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
    // Grazing, it would wander on while the guest lines up its swing, and where to would depend on the
    // island's draws: it stays where it grazes until the first blow lands, and runs from there.
    const int unhurt = browser.getHealth();
    ASSERT_TRUE(group.runUntil(
        [&] {
            browser.holdStill(browser.getHealth() == unhurt);
            return group.reported("guest", "hurt");
        },
        9000));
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
    EXPECT_EQ(group.value("guest", "deadEyes"), "yes") << "the guest sees its eyes show death";
    EXPECT_EQ(group.value("guest", "puffed"), "yes");
    EXPECT_EQ(group.value("guest", "loot"), "yes");
    EXPECT_EQ(group.value("guest", "browserFell"), "yes");
    EXPECT_EQ(group.value("guest", "xp"), group.value("guest", "killXp")) << "each kill earns its kind's experience";
    EXPECT_EQ(group.value("guest", "hunts"), group.value("guest", "kills"))
        << "each kill counts once toward the hunting";
    EXPECT_FALSE(browser.isSpawned()) << "the body goes back to the pool";
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
