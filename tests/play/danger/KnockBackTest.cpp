// A blow pushes its victim the distance it is authored to, whatever the frame rate: a player struck
// with a knock-back of 10.5 units a second for 0.35 s travels 3.675 units, and a creature struck
// with a knock-back of 2.5 travels 2.5, at 30 and 60 frames a second alike. A resident's weapon
// strikes with that weapon's own damage and push.
#include "DangerStage.h"
#include "animals/AnimalAI.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Ref.h"
#include "engine/math/Maths.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "residents/live/NPCHoldsItems.h"
#include "support/FaultWatch.h"
#include "tools/MeleeAttacks.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// A browsing buck: nothing but the blow moves it while it is held still.
constexpr int kBuck = 40;

float flatDistance(vec3 a, vec3 b) { return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z)); }

/// A buck three tiles north of the player, held still and given `frames` to settle on its ground;
/// empty when it could not be made.
Ref<AnimalAI> buckHeldStill(Game& game, const CharMovement& player, int frames) {
    const ivec2 tile = WorldManager::tileOf(player.object().position());
    Ref<AnimalAI> buck(NetworkNavMesh::nav->SpawnAnAnimalOnTile(kBuck, tile.x, tile.y + 3));
    if (!buck || !buck->myAgent) return {};
    buck->holdStill(true);
    game.step(frames);
    if (buck) buck->holdStill(true);
    return buck;
}

TEST(KnockBack, APlayerAndACreatureTravelTheAuthoredDistanceAtAnyFrameRate) {
    for (const float fps : {30.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        FaultWatch faults;
        PlayerStage stage(2026, false, 1 / fps);
        ASSERT_TRUE(openGroundForAFight(stage, 8));
        Game& game = stage.game();
        CharMovement& player = stage.player();
        game.step(static_cast<int>(fps / 4));

        // The player: 10.5 units a second (a club's 3 times 3.5) for the whole push.
        const vec3 start = player.object().position();
        player.RpcTakeKnockback(vec3(1, 0, 0), 10.5f);
        game.step(static_cast<int>(fps));
        EXPECT_FALSE(player.beingKnockedBack);
        EXPECT_NEAR(flatDistance(start, player.object().position()), 10.5f * CharMovement::kKnockBackSeconds, 0.1f);

        // A creature: pushed on until it has gone the knock-back's distance.
        Ref<AnimalAI> buck = buckHeldStill(game, player, static_cast<int>(fps / 2));
        ASSERT_TRUE(buck && buck->myAgent);
        const vec3 from = buck->object().position();
        buck->myDamageable->attackAndDoDamage(1, &player.object(), 2.5f);
        game.step(static_cast<int>(fps / 2));
        ASSERT_TRUE(buck);
        EXPECT_NEAR(flatDistance(from, buck->object().position()), 2.5f, 0.1f);
    }
}

TEST(KnockBack, AResidentsWeaponStrikesWithTheWeaponsOwnDamageAndPush) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(openGroundForAFight(stage, 8));
    Game& game = stage.game();
    CharMovement& player = stage.player();
    game.step(15);
    Ref<AnimalAI> buck = buckHeldStill(game, player, 30);
    ASSERT_TRUE(buck && buck->myAgent);

    // A resident holding the club, just south of the buck, swings it: the host deals the club's damage
    // and push, measured as the push ends (before the buck runs).
    const Inventory& pockets = *Inventory::instance();
    const InventoryItem* club = pockets.item(pockets.idOfKey("woodenClub"));
    ASSERT_TRUE(club);
    Object* resident = Scene::current().create("Resident");
    resident->setPosition(buck->object().position() - vec3(0, 0, 1.5f));
    auto* hands = resident->add<NPCHoldsItems>();
    hands->currentlyHolding = club;
    Object* held = Scene::current().create("Held", resident);
    MeleeAttacks* swing = held->add<MeleeAttacks>();
    const int full = buck->myDamageable->health.get();
    const vec3 from = buck->object().position();
    swing->attackAndDealDamage(*buck->myDamageable);
    game.step(10);
    ASSERT_TRUE(buck);
    EXPECT_EQ(buck->myDamageable->health.get(), full - math::roundHalfEven(club->weaponDamage));
    EXPECT_NEAR(flatDistance(from, buck->object().position()), club->weaponKnockback, 0.15f);
    resident->destroy();
}

} // namespace
} // namespace fm::test
