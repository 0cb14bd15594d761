// A hungry creature by real play: a hurt grazer finds a berry dropped near it and eats it, then walks to
// a bramble and bites it down, healing with each meal until it is whole and full. What stands where its
// food stood is not food.
#include "CreatureStage.h"

#include "../reshape/ReshapeStage.h"
#include "animals/AnimalAILookForFood.h"
#include "animals/combat/Damageable.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/effects/ParticleManager.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

int berriesNear(vec3 at, int item) {
    int count = 0;
    for (DroppedItem* d : Scene::current().findObjectsOfType<DroppedItem>()) {
        const vec3 p = d->object().position() - at;
        if (!d->pickedUp && d->myItemId.get() == item && p.x * p.x + p.z * p.z < 100) count += d->stackAmount.get();
    }
    return count;
}

TEST(CreatureFood, AHurtGrazerEatsADroppedBerryThenABrambleAndIsFull) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    PlayerStage& stage = island.stage;
    Game& game = island.game();
    WorldManager& world = *WorldManager::instance();

    const ivec2 tile = CreatureIsland::dockGrass();
    ASSERT_NE(tile, ivec2(-1));
    // The player keeps well away: a creature does not eat with an enemy in sight.
    ASSERT_TRUE(stage.placeOnTile(PlayerStage::landNear(tile + ivec2(18, 0))));
    AnimalAI* made = island.spawnByTheDock(40, 0);
    ASSERT_TRUE(made && made->looksForFood && made->myDamageable);
    AnimalAI& grazer = *made;
    AnimalAILookForFood& food = *grazer.looksForFood;
    ASSERT_TRUE(game.waitForUnseen([&] { return grazer.agentRunning(); }, 600));
    // The meals are its own: the wild creatures round about are sent back to their chunks.
    for (AnimalAI* other : creaturesNear(grazer.object().position(), 40))
        if (other != &grazer) NetworkNavMesh::nav->UnSpawnAnAnimal(*other, true);
    Damageable& health = *grazer.myDamageable;
    health.health = 2;

    // A berry dropped beside it: eaten, and the meal heals.
    const int berry = Inventory::instance()->idOfKey("brambleBerry");
    ASSERT_GE(berry, 0);
    const vec3 at = grazer.object().position() + vec3(2, 0, 0);
    NetworkMapSharer::Instance->spawnAServerDrop(berry, 1, at, nullptr, true, -1);
    ASSERT_TRUE(game.waitForUnseen([&] { return berriesNear(at, berry) == 1; }, 120));
    ASSERT_TRUE(game.waitForUnseen([&] { return berriesNear(at, berry) == 0; }, 1800)) << "the berry lies uneaten";
    // The bite scatters bits at its mouth, on its peers once the bite has reached them.
    EXPECT_TRUE(game.waitForUnseen(
        [&] { return particlesNear(ParticleManager::manage->allParts[1], grazer.object().position(), 2); }, 30))
        << "its bite shows nothing";
    EXPECT_EQ(health.health.get(), 22) << "the berry went elsewhere";
    EXPECT_TRUE(food.isHungry);

    // A bramble a few steps off, the only food of its kind about: bitten down to nothing, and the grazer
    // is whole and full.
    const int bramble = ObjectTables::objectId("berryBramble"), saltbush = ObjectTables::objectId("saltbush");
    ASSERT_GE(bramble, 0);
    const ivec2 here = WorldManager::tileOf(grazer.object().position());
    for (int y = here.y - 18; y <= here.y + 18; ++y)
        for (int x = here.x - 18; x <= here.x + 18; ++x)
            if (WorldManager::isPositionOnMap(x, y) &&
                (world.onTileMap(x, y) == bramble || world.onTileMap(x, y) == saltbush))
                NetworkMapSharer::Instance->RpcUpdateOnTileObject(-1, x, y);
    const ivec2 bush = findTile(here + ivec2(0, 3), [&](ivec2 t) {
        return world.onTileMap(t.x, t.y) == -1 && !world.waterMap(t.x, t.y) && world.heightMap(t.x, t.y) >= 1 &&
               world.fencedOffMap(t.x, t.y) == world.fencedOffMap(here.x, here.y);
    });
    ASSERT_NE(bush, ivec2(-1));
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(bramble, bush.x, bush.y);
    game.step(2);
    ASSERT_EQ(world.onTileMap(bush.x, bush.y), bramble);
    ASSERT_TRUE(game.waitForUnseen([&] { return world.onTileMap(bush.x, bush.y) == -1; }, 2400))
        << "the bramble stands; hungry " << food.isHungry << " at " << health.health.get();
    EXPECT_EQ(health.health.get(), health.maxHealth);
    EXPECT_FALSE(food.isHungry);

    // Full, it leaves the next bramble alone.
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(bramble, bush.x, bush.y);
    game.stepUnseen(600);
    EXPECT_EQ(world.onTileMap(bush.x, bush.y), bramble);

    // Food is the object it went for: once a fern stands where the bramble was, there is nothing left
    // to bite there.
    const int fern = ObjectTables::objectId("fernClump");
    ASSERT_GE(fern, 0);
    const vec3 bushAt(2.0f * bush.x + 0.5f, 0, 2.0f * bush.y + 0.5f);
    EXPECT_TRUE(food.isWhatIWantStillThere(bushAt, bramble));
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(fern, bush.x, bush.y);
    game.step(2);
    EXPECT_FALSE(food.isWhatIWantStillThere(bushAt, bramble)) << "its last bite would take the fern";
}

} // namespace
} // namespace fm::test
