// A hunter on open grass. Alone, drawn: it notices the player, winds up where the player can see it
// coming (the crouch and the mark), lunges and bites; the player loses health, is knocked back and
// the camera jolts; after a full series it pants; a player in a conversation, or sitting, is let go. Together: the
// host's hound sets on the guest, the guest sees the same wind-up, bite and panting and is hurt the
// same; outrun far past its reach, the hound gives up. The
// rules of the wind-up's length and the area seed are checked alone first.
#include "../condition/ToysStage.h"
#include "../player/PlayerStage.h"
#include "../together/SharedIsland.h"
#include "DangerStage.h"
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/AnimalAltAttack.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/music/MusicManager.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace fm::test {
namespace {

using namespace toys;

/// The hunting hound's creature code.
constexpr int kHound = 60;
/// An alpha of the island, whose fall ends a fight with a flourish.
constexpr int kAlpha = 240;

/// The navigation area runs, so creatures live round the players, and it is late afternoon, when the
/// hound is up and about.
void runNavigationArea() {
    if (NetworkNavMesh::nav && !NetworkNavMesh::nav->isSpawned()) Network::spawn(NetworkNavMesh::nav->object());
    if (RealWorldTimeLight::time) RealWorldTimeLight::time->currentHour = 16;
}

/// Turns a creature to face a point, as one that has just caught sight of something there.
void faceToward(AnimalAI& creature, vec3 at) {
    vec3 look = at - creature.object().position();
    look.y = 0;
    creature.object().setRotation(math::lookRotation(look));
}

/// What the fight layer of a creature's animator shows now ("" without one).
std::string fightPose(const AnimalAI& creature) {
    const AnimalAI_Attack* attack = creature.get<AnimalAI_Attack>();
    const Animator* anim = attack ? attack->myAnim.get() : nullptr;
    if (!anim || anim->layerCount() < 1) return "";
    return std::string(anim->currentState(anim->layerCount() - 1));
}

/// The creatures that count this player as in danger: each adds one to its danger count.
int huntersOf(const CharMovement& player) {
    int n = 0;
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
        n += a->attacks && a->attacks->currentlyAttackingChar.get() == &player;
    return n;
}

TEST(Hunter, WindUpLengthsAndTheAreaSeed) {
    struct WindUp {
        float max;
        int left;
        bool first;
        float seconds;
    } windUps[] = {
        {2, 2, false, 1.5f},     {2, 1, false, 1.0f}, {2, 1, true, 2.5f}, {2, 3, false, 2.0f - 2.0f / 6},
        {0.1f, 1, false, 0.15f}, // never shorter than 0.15 s
        {40, 1, false, 15},      // nor longer than 15 s
        {40, 1, true, 50},       // the long first wind-up is not held to that
    };
    for (const WindUp& w : windUps)
        EXPECT_FLOAT_EQ(AnimalAI_Attack::plainWindUp(w.max, w.left, w.first), w.seconds) << w.max << " " << w.left;

    // The seed is the same for every peer that is sent it; the clock's minute 0 gives the lowest value.
    EXPECT_EQ(AnimalAltAttack::areaSeed(vec3(10, 2, 3), 12, 30), 12);
    EXPECT_EQ(AnimalAltAttack::areaSeed(vec3(10, 2, 3), 12, 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(AnimalAltAttack::areaSeed(vec3(0, 0, 3), 0, 0), 0) << "0 / 0 is no number";
}

TEST(Hunter, ItNoticesWindsUpBitesAndPantsAndLetsGoOfATalkingPlayer) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld();
    runNavigationArea();
    Game& game = stage.game();
    CharMovement& player = stage.player();
    ASSERT_TRUE(stage.placeInOpen(7));
    stage.viewOnPlayer();
    game.step(30);
    const ivec2 at = WorldManager::tileOf(player.object().position());
    AnimalAI* made = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kHound, at.x + 4, at.y);
    ASSERT_TRUE(made);
    AnimalAI& hound = *made;
    faceToward(hound, player.object().position());
    AnimalAI_Attack& attack = *hound.attacks;
    Damageable& health = *player.get<Damageable>();
    EXPECT_TRUE(health.isFriendly) << "players are friends to each other";
    const int full = health.health.get();

    // A rest that arrives as no number, or an endless one, would pant for ever: it is not shown.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        attack.RpcPlayTiredParts(bad);
        game.step(5);
        EXPECT_NE(fightPose(hound), "Tired") << bad;
    }

    ASSERT_TRUE(game.waitFor([&] { return attack.currentlyAttacking.get() == &player.object(); }, 900))
        << "the hound notices the player";
    EXPECT_GE(player.beingTargetedBy.get(), 1) << "the player is in danger";
    EXPECT_EQ(player.beingTargetedBy.get(), huntersOf(player)) << "each hunter counts once";
    ASSERT_TRUE(MusicManager::manage);
    MusicManager& music = *MusicManager::manage;
    music.startMusic();
    const auto dangerThemePlays = [&] {
        return music.inDanger && music.m_dangerMusic.isPlaying() && !music.m_dangerMusic.isPaused;
    };
    ASSERT_TRUE(game.waitFor([&] { return attack.isWindingUp(); }, 900));
    game.step(20);
    EXPECT_EQ(fightPose(hound), "WindUp");
    game.screenshot("danger_hunter_windup");
    const vec3 before = player.object().position();
    ASSERT_TRUE(game.waitFor([&] { return fightPose(hound) == "Attack"; }, 600));
    game.step(18);
    game.screenshot("danger_hunter_bite");
    // Where the player stands decides whether that first lunge reaches; the hound closes in and keeps
    // at it until a bite lands.
    float jolt = 0;
    ASSERT_TRUE(game.waitFor(
        [&] {
            if (CameraController::control && CameraController::control->myShake)
                jolt = std::max(jolt, CameraController::control->myShake->trauma);
            return health.health.get() < full;
        },
        1800))
        << "a bite lands";
    game.step(20);
    EXPECT_GT(jolt, 0.0f) << "the camera jolts";
    EXPECT_GT(glm::distance(vec2(before.x, before.z), vec2(player.object().position().x, player.object().position().z)),
              0.3f)
        << "and the player is knocked back";

    ASSERT_TRUE(game.waitFor([&] { return fightPose(hound) == "Tired"; }, 1800)) << "a full series ends in panting";
    game.screenshot("danger_hunter_pants");

    // Outrun far past its reach, it gives up.
    ASSERT_TRUE(stage.placeOnTile(at + ivec2(-20, 0)));
    EXPECT_TRUE(game.waitFor([&] { return attack.currentlyAttacking.get() != &player.object(); }, 900))
        << "the hound gives up";
    EXPECT_EQ(player.beingTargetedBy.get(), huntersOf(player));
    ASSERT_TRUE(stage.placeOnTile(at));
    ASSERT_TRUE(game.waitFor([&] { return attack.currentlyAttacking.get() == &player.object(); }, 900))
        << "and takes up the hunt again when the player comes back";
    EXPECT_TRUE(game.waitFor(dangerThemePlays, 300))
        << "the danger theme follows the hunt: in danger " << music.inDanger << ", loop " << music.musicLoopRunning()
        << ", playing " << music.m_dangerMusic.isPlaying() << ", paused " << music.m_dangerMusic.isPaused;

    // A player who starts talking is refused and let go at the next check.
    player.isCurrentlyTalking = true;
    EXPECT_FALSE(attack.canCurrentlyBeTargeted(&player.object()));
    attack.setNewCurrentlyAttacking(&player.object());
    EXPECT_FALSE(attack.hasTarget());
    EXPECT_EQ(player.beingTargetedBy.get(), huntersOf(player));
    player.isCurrentlyTalking = false;
    // Nor is a player who sits down.
    CharPickUp& seat = *player.get<CharPickUp>();
    seat.sittingPos = player.object().position() + vec3(0, 0.5f, 0);
    attack.setNewCurrentlyAttacking(&player.object());
    EXPECT_FALSE(attack.hasTarget()) << "a sitting player is not taken";
    seat.sittingPos = vec3(0);

    // Hunted again, the player brings an alpha down: the victory flourish ends the danger theme.
    attack.setNewCurrentlyAttacking(&player.object());
    ASSERT_TRUE(game.waitFor(dangerThemePlays, 300));
    AnimalAI* alpha = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kAlpha, at.x - 4, at.y);
    ASSERT_TRUE(alpha && alpha->saveAsAlpha);
    ASSERT_TRUE(music.dangerMusicVictory);
    EXPECT_FALSE(music.dangerMusicVictory->isPlaying());
    alpha->get<Damageable>()->health = 0;
    EXPECT_FALSE(music.inDanger);
    game.step(12);
    EXPECT_TRUE(music.dangerMusicVictory->isPlaying()) << "an alpha's fall plays the flourish";
    EXPECT_TRUE(music.m_dangerMusic.isPaused) << "and the danger theme gives way to it";
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    const vec3 field(std::stof(peerSetting("FX")), 0, std::stof(peerSetting("FZ")));
    ASSERT_TRUE(standAt(frame, *player, groundOf(WorldManager::tileOf(field)), 90));
    me.report("standing");
    // The hound the host lets loose beside the field, as this guest sees it.
    const vec3 loose = field + vec3(8, 0, 0);
    AnimalAI* seen = nullptr;
    ASSERT_TRUE(me.stepUntil(
        [&] {
            for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
                if (a->isSpawned() && a->animalId == kHound / 10 &&
                    glm::distance(vec2(a->object().position().x, a->object().position().z), vec2(loose.x, loose.z)) < 3)
                    seen = a;
            return seen != nullptr;
        },
        900));
    AnimalAI& hound = *seen;
    Damageable& health = *player->get<Damageable>();
    const int full = health.health.get();
    std::set<std::string> poses;
    int mostDanger = 0;
    const auto watch = [&] {
        poses.insert(fightPose(hound));
        mostDanger = std::max(mostDanger, player->beingTargetedBy.get());
    };
    me.stepUntil(
        [&] {
            watch();
            return health.health.get() < full && poses.count("Tired");
        },
        3000);
    me.report("windUp", yes(poses.count("WindUp") > 0));
    me.report("bite", yes(poses.count("Attack") > 0));
    me.report("pant", yes(poses.count("Tired") > 0));
    me.report("hurt", yes(health.health.get() < full));
    me.report("danger", std::to_string(mostDanger));
    me.report("fought");
    // Off it runs to the host, far past the hound's reach, and waits there until one hunter fewer
    // counts it in danger: the hound has given it up.
    const int hunted = player->beingTargetedBy.get();
    me.report("ran", yes(standAt(frame, *player, groundOf(WorldManager::tileOf(field) + ivec2(2, 30)), 0)));
    me.report("calmer", yes(me.stepUntil([&] { return player->beingTargetedBy.get() < hunted; }, 900)));
    leaveIsland(me);
}

TEST(Hunter, TheHostsHoundHuntsTheGuestAndBothScreensShowTheFight) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    runNavigationArea();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 field = PlayerStage::landNear(dock, 5);
    ASSERT_NE(field, ivec2(-1));
    // The host keeps well out of it, so the hound's nearest prey is the guest.
    PeerGroup group(frame);
    CharMovement* guest = guestOnTheField(frame, *host, group, field);
    ASSERT_TRUE(guest);
    AnimalAI* made = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kHound, field.x + 4, field.y);
    ASSERT_TRUE(made);
    AnimalAI& hound = *made;
    faceToward(hound, guest->object().position());
    bool tookGuest = false;
    ASSERT_TRUE(group.runUntil(
        [&] {
            tookGuest = tookGuest || hound.currentlyAttacking() == &guest->object();

            return group.reported("guest", "fought");
        },
        6000));
    EXPECT_TRUE(tookGuest) << "the hound set on the guest; sleeping " << hound.isSleeping() << " run "
                           << hound.agentRunning() << " d "
                           << glm::distance(hound.object().position(), guest->object().position()) << " layer "
                           << guest->object().layer() << " prey "
                           << (hound.attacks->returnClosestPrey(1) ? hound.attacks->returnClosestPrey(1)->name : "-")
                           << " reach " << hound.checkIfCanGetToTarget(guest->object()) << " ok "
                           << hound.attacks->canCurrentlyBeTargeted(&guest->object()) << " hour "
                           << RealWorldTimeLight::time->currentHour.get();
    EXPECT_EQ(group.value("guest", "windUp"), "yes");
    EXPECT_EQ(group.value("guest", "bite"), "yes");
    EXPECT_EQ(group.value("guest", "pant"), "yes");
    EXPECT_EQ(group.value("guest", "hurt"), "yes");
    EXPECT_GE(std::stoi(group.value("guest", "danger")), 1) << "the guest was in danger";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "calmer"); }, 1500));
    EXPECT_EQ(group.value("guest", "ran"), "yes");
    EXPECT_EQ(group.value("guest", "calmer"), "yes");
    EXPECT_NE(hound.currentlyAttacking(), &guest->object()) << "outrun, the hound gives up";
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
