// The island's fighters and their special attacks, each set off against a player on open grass: a
// hound's howl brings its kin onto the player; the boar summons waddles, slams a ring that strikes once
// as it passes, hurls burning lumps and licks with a tongue of flame; the bluff charges and raises four
// rings of spikes; the shell spins and leaves a slam that lingers; the capkin's spores daze the
// creatures round it but neither the player nor itself; the reed-jaw's slam is the water kind; a
// burrower spits one shot and a lampmite three. A hound leaps up a ledge after the player, and a pet
// never turns on its player or another pet.
#include "DangerStage.h"
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/AnimalAltAttack.h"
#include "animals/combat/AttackEffects.h"
#include "animals/combat/Damageable.h"
#include "animals/combat/FallingProjectile.h"
#include "animals/farm/FarmAnimalManager.h"
#include "animals/pets/AnimalAI_Pet.h"
#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "tools/ranged/Projectile.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fm::test {
namespace {

/// Creature codes (kind × 10) of the fighters.
constexpr int kHound = 60, kBurrower = 140, kLampmite = 200, kBluff = 240, kShell = 250, kBoar = 260, kReedjaw = 30,
              kCapkin = 300, kBuck = 40;
constexpr int kWaddle = 35;

class Arena {
public:
    Arena() : ok_(openGroundForAFight(stage_, 9)) {
        if (!ok_) return;
        // Late afternoon, when the island's fighters are up and about.
        if (RealWorldTimeLight::time) RealWorldTimeLight::time->currentHour = 16;
        game().step(30);
        at_ = WorldManager::tileOf(player().object().position());
    }
    bool ok() const { return ok_; }
    Game& game() { return stage_.game(); }
    CharMovement& player() { return stage_.player(); }
    Damageable& health() { return *player().get<Damageable>(); }
    PlayerStage& stage() { return stage_; }
    ivec2 at() const { return at_; }

    /// A creature set down `offset` tiles from the player, on the mesh and facing the player. It hunts
    /// nothing by itself, so only the attacks set off here happen.
    AnimalAI* fighter(int code, ivec2 offset) {
        AnimalAI* made = NetworkNavMesh::nav->SpawnAnAnimalOnTile(code, at_.x + offset.x, at_.y + offset.y);
        if (!made) return nullptr;
        Ref<AnimalAI> held(made);
        if (!game().waitFor([&] { return held && held->agentRunning(); }, 300)) return nullptr;
        // Right on the tile's centre, so the attacks' reach can be measured from it.
        const ivec2 tile = at_ + offset;
        const WorldManager& w = *WorldManager::instance();
        made->myAgent->warp(vec3(2.0f * tile.x, static_cast<float>(w.heightMap(tile.x, tile.y)), 2.0f * tile.y));
        made->wakeUpAnimal();
        made->isSkiddish = false;
        if (made->attacks) made->attacks->myPrey = 0;
        made->holdStill(true);
        vec3 look = player().object().position() - made->object().position();
        look.y = 0;
        made->object().setRotation(math::lookRotation(look));
        made_.push_back(held);
        return made;
    }

    /// Brings the player back to its spot, healed, once the invulnerability window has passed.
    void freshPlayer() {
        game().step(40);
        stage_.placeOnTile(at_);
        health().health = health().maxHealth;
        health().unStun();
        game().step(2);
    }

    void clear() {
        for (const Ref<AnimalAI>& a : made_)
            if (a && a->isSpawned()) NetworkNavMesh::nav->UnSpawnAnAnimal(*a, false);
        made_.clear();
        for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
            if (a->animalId == kWaddle && a->isSpawned()) NetworkNavMesh::nav->UnSpawnAnAnimal(*a, false);
        game().step(10);
    }

private:
    PlayerStage stage_;
    bool ok_ = false;
    ivec2 at_{0};
    std::vector<Ref<AnimalAI>> made_;
};

AnimalAltAttack* altWhere(AnimalAI& creature, const std::function<bool(const AnimalAltAttack&)>& fits) {
    for (AnimalAltAttack* alt : creature.object().getAll<AnimalAltAttack>())
        if (fits(*alt)) return alt;
    return nullptr;
}

AnimalAltAttack* altSpawning(AnimalAI& creature, const std::string& effect) {
    return altWhere(creature, [&](const AnimalAltAttack& a) { return a.AOEAttack && a.aOESpawn == effect; });
}

/// Sets the attack off on the host, as a series would, and steps while `watch` looks on each frame.
void strike(Arena& arena, AnimalAltAttack& alt, int frames, const std::function<void()>& watch = {}) {
    alt.startRoutine(alt.Attack(Ref<Object>(&arena.player().object())), "attack");
    for (int i = 0; i < frames; ++i) {
        arena.game().step();
        if (watch) watch();
    }
}

int spawnedOfKind(int kind) {
    int n = 0;
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>()) n += a->isSpawned() && a->animalId == kind;
    return n;
}

TEST(Fighters, AHowlSetsTheKinOnThePlayerAndNeitherCallsAgainAtOnce) {
    FaultWatch faults;
    Arena arena;
    ASSERT_TRUE(arena.ok());
    AnimalAI* caller = arena.fighter(kHound, {4, 0});
    AnimalAI* kin = arena.fighter(kHound, {4, 3});
    ASSERT_TRUE(caller && kin);
    AnimalAltAttack* howl = altWhere(*caller, [](const AnimalAltAttack& a) { return a.callForHelp; });
    ASSERT_TRUE(howl);
    ASSERT_EQ(caller->get<AnimalAltAttack>(), howl) << "a caller's howl is its first special attack";
    caller->attacks->setNewCurrentlyAttacking(&arena.player().object());
    ASSERT_EQ(kin->currentlyAttacking(), nullptr);
    EXPECT_TRUE(howl->checkIfNeedToCallForHelp()) << "the kin close by has other business";
    strike(arena, *howl, 90);
    EXPECT_EQ(kin->currentlyAttacking(), &arena.player().object()) << "the kin takes up the caller's quarry";
    EXPECT_FALSE(howl->callforhelpReady);
    EXPECT_FALSE(kin->get<AnimalAltAttack>()->callforhelpReady) << "the answering hound's howl rests too";
    EXPECT_FALSE(howl->checkIfNeedToCallForHelp());

    // A hound stunned while it draws breath is never heard.
    arena.clear();
    caller = arena.fighter(kHound, {4, 0});
    kin = arena.fighter(kHound, {4, 3});
    ASSERT_TRUE(caller && kin);
    howl = caller->get<AnimalAltAttack>();
    caller->attacks->setNewCurrentlyAttacking(&arena.player().object());
    howl->startRoutine(howl->Attack(Ref<Object>(&arena.player().object())), "attack");
    caller->myDamageable->stun();
    const Animator& anim = *caller->attacks->myAnim;
    const auto fightPose = [&] { return std::string(anim.currentState(anim.layerCount() - 1)); };
    arena.game().step(3);
    EXPECT_EQ(fightPose(), "AltAttack");
    arena.game().step(howl->attackStartAtFrame + 2);
    EXPECT_EQ(fightPose(), "None") << "the howl is called off on every screen";
    arena.game().step(60);
    EXPECT_EQ(kin->currentlyAttacking(), nullptr) << "a stunned hound's howl breaks off";
    arena.clear();
}

TEST(Fighters, TheBoarSummonsSlamsOnceAsTheRingPassesHurlsEmbersAndLicksFlame) {
    FaultWatch faults;
    Arena arena;
    ASSERT_TRUE(arena.ok());
    AnimalAI* boar = arena.fighter(kBoar, {2, 0});
    ASSERT_TRUE(boar);

    // The summons: with none of its helpers about, two waddles come.
    AnimalAltAttack* summons = altWhere(*boar, [](const AnimalAltAttack& a) { return a.spawnHelp; });
    ASSERT_TRUE(summons);
    EXPECT_EQ(summons->myHelperId, kWaddle);
    const int before = spawnedOfKind(kWaddle);
    strike(arena, *summons, 90);
    EXPECT_EQ(spawnedOfKind(kWaddle), before + (before == 0 ? 2 : 1));
    arena.clear();

    // The ring slam: it spreads past the player and strikes once, for its ten.
    boar = arena.fighter(kBoar, {2, 0});
    ASSERT_TRUE(boar);
    arena.freshPlayer();
    AnimalAltAttack* slam = altSpawning(*boar, "GroundSlam");
    ASSERT_TRUE(slam);
    const int full = arena.health().health.get();
    std::vector<int> losses;
    int last = full;
    bool ringSeen = false;
    strike(arena, *slam, 300, [&] {
        ringSeen = ringSeen || !Scene::current().findObjectsOfType<GroundAttack>().empty();
        const int now = arena.health().health.get();
        if (now < last) losses.push_back(last - now);
        last = now;
    });
    EXPECT_TRUE(ringSeen);
    // Knocked back with the ring, the player may be caught by its edge again once the window after a
    // hit has passed; each strike is the slam's ten, dealt once.
    ASSERT_FALSE(losses.empty()) << "the ring strikes the player as it passes";
    for (const int loss : losses) EXPECT_EQ(loss, 10);

    // The burning volley: five to eight lumps, each one setting alight what it falls on.
    AnimalAltAttack* embers = altSpawning(*boar, "EmberVolley");
    ASSERT_TRUE(embers);
    std::size_t most = 0;
    bool allBurn = true;
    strike(arena, *embers, 60, [&] {
        const std::vector<FallingProjectile*> lumps = Scene::current().findObjectsOfType<FallingProjectile>();
        most = std::max(most, lumps.size());
        for (const FallingProjectile* l : lumps) allBurn = allBurn && l->setFireOnHit;
    });
    EXPECT_GE(most, 5u);
    EXPECT_LE(most, 8u);
    EXPECT_TRUE(allBurn);
    arena.game().step(600);

    // The tongue of flame shows while its box is open and is gone again after it.
    arena.clear();
    boar = arena.fighter(kBoar, {2, 0});
    ASSERT_TRUE(boar);
    AnimalAltAttack* lick = altWhere(*boar, [](const AnimalAltAttack& a) { return a.tongueAttack.get() != nullptr; });
    ASSERT_TRUE(lick && lick->tongueAttack->tongue);
    bool shown = false;
    strike(arena, *lick, 150, [&] { shown = shown || lick->tongueAttack->tongue->activeSelf(); });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(lick->tongueAttack->tongue->activeSelf());
    arena.clear();
}

TEST(Fighters, TheBluffChargesAndRaisesFourRingsOfSpikes) {
    FaultWatch faults;
    Arena arena;
    ASSERT_TRUE(arena.ok());
    AnimalAI* bluff = arena.fighter(kBluff, {5, 0});
    ASSERT_TRUE(bluff);
    AnimalAltAttack* charge = altWhere(*bluff, [](const AnimalAltAttack& a) { return a.chargAttack; });
    ASSERT_TRUE(charge && charge->attackBox);
    const vec3 start = bluff->object().position();
    const int full = arena.health().health.get();
    bool boxOpen = false;
    strike(arena, *charge, 150, [&] { boxOpen = boxOpen || charge->attackBox->attackOn; });
    EXPECT_TRUE(boxOpen);
    EXPECT_FALSE(charge->attackBox->attackOn) << "the charge's box shuts at its end";
    EXPECT_GT(glm::distance(vec2(start.x, start.z), vec2(bluff->object().position().x, bluff->object().position().z)),
              4.0f)
        << "it charges";
    EXPECT_LT(arena.health().health.get(), full) << "and runs the player down";
    arena.clear();

    // Three tiles west of the player, the second ring's spike due east stands where the player does.
    bluff = arena.fighter(kBluff, {-3, 0});
    ASSERT_TRUE(bluff);
    arena.freshPlayer();
    AnimalAltAttack* spikes = altSpawning(*bluff, "SpikeEruption");
    ASSERT_TRUE(spikes);
    int most = 0, spikesSeen = 0, offColour = 0;
    const WorldManager& world = *WorldManager::instance();
    strike(arena, *spikes, 200, [&] {
        for (const EruptionAttack* e : Scene::current().findObjectsOfType<EruptionAttack>())
            most = std::max(most, e->spikesMade);
        // Each spike shows the colour of the ground it burst from.
        for (EruptionAttackSpike* spike : Scene::current().findObjectsOfType<EruptionAttackSpike>()) {
            const vec3 at = spike->object().position();
            const ivec2 tile{math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2)};
            MeshRenderer* ren = spike->object().getInChildren<MeshRenderer>(true);
            if (!ren || !WorldManager::isPositionOnMap(tile.x, tile.y)) continue;
            ++spikesSeen;
            offColour += ren->material(0).mainColour() != Chunk::groundColour(world.tileTypeMap(tile.x, tile.y));
        }
    });
    EXPECT_EQ(most, 32) << "four rings of eight";
    EXPECT_GT(spikesSeen, 0);
    EXPECT_EQ(offColour, 0) << "a spike takes its ground's colour";
    EXPECT_LT(arena.health().health.get(), arena.health().maxHealth) << "a spike under the player hurts";
    arena.clear();
}

TEST(Fighters, TheShellSpinsAndLeavesALingeringSlamAndTheCapkinDazesOnlyCreatures) {
    FaultWatch faults;
    Arena arena;
    ASSERT_TRUE(arena.ok());
    AnimalAI* shell = arena.fighter(kShell, {2, 0});
    ASSERT_TRUE(shell);
    AnimalAltAttack* spin = altWhere(*shell, [](const AnimalAltAttack& a) { return a.spinAttack; });
    ASSERT_TRUE(spin && spin->attackBox);
    float turned = 0;
    quat last = shell->object().rotation();
    bool boxOpen = false;
    strike(arena, *spin, 120, [&] {
        turned += math::angle(last, shell->object().rotation());
        last = shell->object().rotation();
        boxOpen = boxOpen || spin->attackBox->attackOn;
    });
    EXPECT_GT(turned, 180.0f) << "it spins round";
    EXPECT_TRUE(boxOpen);
    EXPECT_FALSE(spin->attackBox->attackOn);

    // The lingering slam keeps hurting a player who stands in it, a few points at a time.
    arena.freshPlayer();
    AnimalAltAttack* linger = altSpawning(*shell, "LingeringSlam");
    ASSERT_TRUE(linger);
    int hits = 0, was = arena.health().health.get();
    strike(arena, *linger, 360, [&] {
        const int now = arena.health().health.get();
        hits += now < was;
        was = now;
    });
    EXPECT_GE(hits, 2) << "it lingers";
    arena.clear();

    // The capkin's spores daze the buck beside it, never the player nor the capkin itself.
    arena.freshPlayer();
    AnimalAI* capkin = arena.fighter(kCapkin, {2, 0});
    AnimalAI* buck = arena.fighter(kBuck, {2, 2});
    ASSERT_TRUE(capkin && buck);
    AnimalAltAttack* spores = altSpawning(*capkin, "StunSlam");
    ASSERT_TRUE(spores);
    bool buckDazed = false, selfDazed = false, playerTouched = false;
    const int full = arena.health().health.get();
    strike(arena, *spores, 240, [&] {
        buckDazed = buckDazed || buck->isStunned();
        selfDazed = selfDazed || capkin->isStunned();
        playerTouched = playerTouched || arena.health().isStunned() || arena.health().health.get() < full;
    });
    EXPECT_TRUE(buckDazed);
    EXPECT_FALSE(selfDazed);
    EXPECT_FALSE(playerTouched);
    arena.clear();
}

TEST(Fighters, TheWaterSlamIsTheWaterKindAndSpitsComeOneOrThreeAtATime) {
    FaultWatch faults;
    Arena arena;
    ASSERT_TRUE(arena.ok());
    AnimalAI* reedjaw = arena.fighter(kReedjaw, {2, 0});
    ASSERT_TRUE(reedjaw);
    AnimalAltAttack* splash = altSpawning(*reedjaw, "WaterSlam");
    ASSERT_TRUE(splash);
    bool waterKind = false;
    strike(arena, *splash, 120, [&] {
        for (const GroundAttack* g : Scene::current().findObjectsOfType<GroundAttack>()) waterKind = g->isInWater;
    });
    EXPECT_TRUE(waterKind);
    arena.clear();

    struct Spitter {
        int code;
        std::size_t shots;
    } spitters[] = {{kBurrower, 1}, {kLampmite, 3}};
    for (const Spitter& s : spitters) {
        AnimalAI* spitter = arena.fighter(s.code, {3, 0});
        ASSERT_TRUE(spitter) << s.code;
        AnimalAltAttack* spit = altWhere(*spitter, [](const AnimalAltAttack& a) { return a.fireProjectile; });
        ASSERT_TRUE(spit) << s.code;
        std::size_t most = 0;
        strike(arena, *spit, 90,
               [&] { most = std::max(most, Scene::current().findObjectsOfType<Projectile>().size()); });
        EXPECT_EQ(most, s.shots) << s.code;
        arena.game().step(200);
        arena.clear();
    }
}

TEST(Fighters, AHoundLeapsUpALedgeAfterThePlayerThatNoPathClimbs) {
    FaultWatch faults;
    Arena arena;
    ASSERT_TRUE(arena.ok());
    WorldManager& w = *WorldManager::instance();
    const ivec2 at = arena.at();
    const int low = w.heightMap(at.x, at.y);
    // East of the player a block two units high, with no slope up to it.
    for (int dx = 1; dx <= 6; ++dx)
        for (int dy = -6; dy <= 6; ++dy) {
            const int x = at.x + dx, y = at.y + dy;
            w.heightMap(x, y) = low + 2;
            w.heightChunkHasChanged(x, y);
            w.addToChunksToRefreshList(x, y);
        }
    arena.game().step(5);
    ASSERT_TRUE(arena.game().waitFor([] { return !Navigation::building(); }, 600));
    AnimalAI* hound = arena.fighter(kHound, {-3, 0});
    ASSERT_TRUE(hound);
    hound->holdStill(false);
    ASSERT_TRUE(arena.stage().placeOnTile(at + ivec2(3, 0)));
    arena.game().step(10);
    hound->attacks->setNewCurrentlyAttacking(&arena.player().object());
    bool leapt = false;
    const bool up = arena.game().waitFor(
        [&] {
            leapt = leapt || hound->attacks->isInJump();
            return !hound->attacks->isInJump() && hound->object().position().y > low + 1.5f;
        },
        1800);
    EXPECT_TRUE(leapt) << "it leaps";
    EXPECT_TRUE(up) << "and lands on the ledge, at height " << hound->object().position().y;
    arena.clear();
}

TEST(Fighters, APetNeitherTurnsOnItsPlayerNorOnAnotherPetAndItsBitesSpareFriends) {
    FaultWatch faults;
    Arena arena;
    ASSERT_TRUE(arena.ok());
    WorldManager& w = *WorldManager::instance();
    const ivec2 t = arena.at() + ivec2(2, 0);
    const vec3 where(2.0f * t.x, static_cast<float>(w.heightMap(t.x, t.y)), 2.0f * t.y);
    FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(19, 2, "Biscuit", where);
    FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(19, 1, "Crumb", where + vec3(0, 0, 4));
    std::vector<AnimalAI_Pet*> pets;
    ASSERT_TRUE(arena.game().waitFor(
        [&] {
            pets = Scene::current().findObjectsOfType<AnimalAI_Pet>();
            return pets.size() >= 2;
        },
        300));
    AnimalAI_Pet& pup = *pets[0];
    AnimalAI_Attack& bites = *pup.get<AnimalAI_Attack>();
    ASSERT_TRUE(arena.game().waitFor([&] { return pup.get<AnimalAI>()->agentRunning(); }, 600));
    pup.setNewFollowTo(arena.player().netId());
    ASSERT_EQ(pup.followed(), &arena.player().object());
    ASSERT_TRUE(bites.myAttackBox);
    EXPECT_FALSE(bites.myAttackBox->canDamageFriendly) << "a pet's bite spares friends";
    EXPECT_FALSE(bites.canCurrentlyBeTargeted(&arena.player().object()));
    EXPECT_FALSE(bites.canCurrentlyBeTargeted(&pets[1]->object()));
    bites.setNewCurrentlyAttacking(&arena.player().object());
    EXPECT_FALSE(bites.hasTarget()) << "even one that was hit by its player";
    bites.setNewCurrentlyAttacking(&pets[1]->object());
    EXPECT_FALSE(bites.hasTarget());
    AnimalAI* buck = arena.fighter(kBuck, {-2, 0});
    ASSERT_TRUE(buck);
    bites.setNewCurrentlyAttacking(&buck->object());
    EXPECT_TRUE(bites.hasTarget()) << "a wild creature is fair game";
    bites.setNewCurrentlyAttacking(nullptr);
    arena.clear();
}

} // namespace
} // namespace fm::test
