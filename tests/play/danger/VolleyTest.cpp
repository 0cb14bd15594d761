// A creature's volley of hurled rocks: every peer flies its own copy from the seed the host sends, so
// two copies from one seed come down on the same spots, showing their shadows on the ground first;
// a rock hurts a player it lands on but never a creature of the thrower's own kind; a rock that falls
// into the water sinks at once. A player's maul slams a ring into the ground and a thorn staff raises
// a line of spikes ahead, and either hurts a creature standing in the way.
#include "../reshape/ReshapeStage.h"
#include "DangerStage.h"
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAltAttack.h"
#include "animals/combat/AttackEffects.h"
#include "animals/combat/Damageable.h"
#include "animals/combat/FallingProjectile.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace fm::test {
namespace {

std::vector<FallingProjectile*> rocksInFlight() { return Scene::current().findObjectsOfType<FallingProjectile>(); }

/// Lets one volley of the creature's fly from a seed and gives where each rock came down, in order,
/// from where the thrower stood (peers agree on the throw, and each has the thrower where it is shown).
std::vector<vec3> volleyLandings(Game& game, AnimalAltAttack& thrower, std::int32_t seed, bool& shadowsOnGround) {
    // Every peer shows the thrower where it stands and as it faces; here it faces one way each time.
    thrower.object().setRotation(quat(1, 0, 0, 0));
    const vec3 from = thrower.object().position();
    thrower.spawnAOEObject(seed);
    std::vector<Ref<FallingProjectile>> rocks;
    for (FallingProjectile* r : rocksInFlight()) rocks.emplace_back(r);
    std::vector<vec3> landed(rocks.size(), vec3(0));
    std::vector<bool> done(rocks.size(), false);
    shadowsOnGround = !rocks.empty();
    for (int frame = 0; frame < 900; ++frame) {
        game.step();
        bool all = true;
        for (std::size_t i = 0; i < rocks.size(); ++i) {
            if (done[i]) continue;
            FallingProjectile* rock = rocks[i].get();
            if (!rock) {
                done[i] = true;
            } else if (rock->hitGround) {
                landed[i] = rock->object().position() - from;
                done[i] = true;
            } else if (rock->fakeShadow && rock->object().position().y > rock->fakeShadow->position().y + 2) {
                const ivec2 tile = WorldManager::tileOf(rock->fakeShadow->position());
                const float ground = static_cast<float>(WorldManager::instance()->heightMap(tile.x, tile.y));
                shadowsOnGround = shadowsOnGround && std::abs(rock->fakeShadow->position().y - ground) < 1.1f;
            }
            all = all && done[i];
        }
        if (all) break;
    }
    game.step(200);
    return landed;
}

TEST(Volley, OneSeedLandsTheSameRocksOnTheSameSpotsAndSparesTheThrowersKind) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(openGroundForAFight(stage, 9));
    Game& game = stage.game();
    game.step(30);
    const ivec2 at = WorldManager::tileOf(stage.player().object().position());
    // The shell-backed alpha that throws rocks, a little way off.
    AnimalAI* made = NetworkNavMesh::nav->SpawnAnAnimalOnTile(250, at.x + 3, at.y);
    ASSERT_TRUE(made);
    AnimalAltAttack* volley = nullptr;
    for (AnimalAltAttack* alt : made->object().getAll<AnimalAltAttack>())
        if (alt->aOESpawn == "RockVolley") volley = alt;
    ASSERT_TRUE(volley);
    made->holdStill(true);

    bool shadowsA = false, shadowsB = false;
    const std::vector<vec3> first = volleyLandings(game, *volley, 1234, shadowsA);
    const std::vector<vec3> second = volleyLandings(game, *volley, 1234, shadowsB);
    ASSERT_GE(first.size(), 5u) << "a volley holds five to eight rocks";
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_LT(glm::distance(vec2(first[i].x, first[i].z), vec2(second[i].x, second[i].z)), 0.3f)
            << "rock " << i << " lands on the same spot";
    EXPECT_TRUE(shadowsA && shadowsB) << "each rock's shadow lies on the ground under it";
    const std::vector<vec3> other = volleyLandings(game, *volley, 99, shadowsB);
    bool differs = false;
    for (std::size_t i = 0; i < other.size() && i < first.size(); ++i)
        differs = differs || glm::distance(first[i], other[i]) > 0.5f;
    EXPECT_TRUE(differs) << "another seed throws elsewhere";

    // The thrower's own kind is spared; the player is not.
    Damageable& self = *made->myDamageable;
    const int own = self.health.get();
    FallingProjectile* rock = nullptr;
    volley->spawnAOEObject(5);
    for (FallingProjectile* r : rocksInFlight()) rock = r;
    ASSERT_TRUE(rock);
    rock->object().setPosition(made->object().position() + vec3(0, 0.5f, 0));
    rock->checkForDamage();
    EXPECT_EQ(self.health.get(), own);
    Damageable& player = *stage.player().get<Damageable>();
    const int full = player.health.get();
    rock->object().setPosition(stage.player().object().position() + vec3(0, 0.6f, 0));
    rock->checkForDamage();
    EXPECT_LT(player.health.get(), full) << "a rock that lands on the player hurts";
    game.step(400);
    EXPECT_TRUE(rocksInFlight().empty()) << "the rocks are gone after lying on the ground";
}

TEST(Volley, AMaulSlamsARingAndAThornStaffRaisesSpikesThatHurtTheCreatureAhead) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    stage.shareWorld();
    if (NetworkNavMesh::nav && !NetworkNavMesh::nav->isSpawned()) Network::spawn(NetworkNavMesh::nav->object());
    Game& game = stage.game();
    const Frame step = [&] { game.step(); };
    ASSERT_TRUE(stage.placeInOpen(9));
    game.step(30);
    CharMovement& player = stage.player();
    const ivec2 at = WorldManager::tileOf(player.object().position());
    struct Weapon {
        const char* key;
        int ahead; // tiles from the player to the browser
        const char* effect;
    } weapons[] = {{"quakeMaul", 2, "GroundAttack"}, {"thornStaff", 3, "EruptionAttack"}};
    for (const Weapon& w : weapons) {
        AnimalAI* made = NetworkNavMesh::nav->SpawnAnAnimalOnTile(40, at.x + w.ahead, at.y);
        ASSERT_TRUE(made) << w.key;
        Ref<AnimalAI> browser(made);
        made->isSkiddish = false;
        game.step(30);
        made->holdStill(true);
        ASSERT_TRUE(standWestOf(step, player, at + ivec2(1, 0))) << w.key;
        holdItem(w.key, 1);
        game.step(20);
        const int before = made->getHealth();
        bool raised = false;
        // A swing that the player's first steps on the spot swallow is swung again, as a player would.
        for (int frame = 0; frame < 360 && browser && browser->getHealth() == before; ++frame) {
            if (frame % 120 == 0 && !raised) pressUse(step);
            game.step();
            raised = raised || !Scene::current().findObjectsOfType<GroundAttack>().empty() ||
                     !Scene::current().findObjectsOfType<EruptionAttack>().empty();
        }
        EXPECT_TRUE(raised) << w.key << " raises its " << w.effect;
        EXPECT_TRUE(!browser || browser->getHealth() < before) << w.key << " hurts the creature ahead";
        EXPECT_EQ(player.get<Damageable>()->health.get(), player.get<Damageable>()->maxHealth)
            << w.key << " spares its own player";
        if (browser) NetworkNavMesh::nav->UnSpawnAnAnimal(*browser, false);
        game.step(300);
    }
}

} // namespace
} // namespace fm::test
