// Animal houses by real play. The player puts a hen coop down near a hen that has no house: the host
// registers it with a floor, the hen claims it, and at night walks in and sleeps on its spot. A house
// registered again keeps its animal; houses whose tiles read alike apart from a comma keep their own
// floors; and a house taken away leaves its animal homeless. A cow walks into its barn at night over the
// walkway the barn lays to its door.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalAILookForFood.h"
#include "animals/AnimalAISleep.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalHouseFloor.h"
#include "animals/farm/FarmAnimalManager.h"
#include "multiplayer/session/NavMeshSourceTag.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectBridge.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kHen = 10, kCow = 12;

/// The floor sources registered for the house on a tile.
int floorSourcesAt(int x, int y) {
    int count = 0;
    for (const Ref<NavMeshSourceTag>& tag : NetworkNavMesh::nav->animalHouseFloorMeshes)
        count += tag && tag->object().name == FarmAnimalHouseFloor::sourceName(x, y);
    return count;
}

TEST(AnimalHouses, AHomelessHenClaimsANewCoopAndSleepsInItAtNight) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Clementine", 3));
    FarmAnimal& hen = *farmAnimalNamed("Clementine");
    if (hen.myAi->looksForFood) hen.myAi->looksForFood->isHungry = false;
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    const FarmAnimalDetails& record = farm.farmAnimalDetails[0];
    ASSERT_FALSE(record.hasHouse());

    // A coop put down by hand a few tiles from the hen.
    WorldManager& world = *WorldManager::instance();
    const ivec2 henTile = WorldManager::tileOf(hen.object().position());
    const ivec2 spot = grassWithRoomWest(henTile + ivec2(0, 5));
    ASSERT_NE(spot, ivec2(-1));
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    ASSERT_TRUE(putByHand(frame, player, spot, "henCoop", "henCoopPlaced"));
    ASSERT_TRUE(stepUntil(
        frame, [&] { return farm.findHouseById(spot.x, spot.y); }, 30))
        << "registered";
    const FarmAnimalHouseFloor* floor = farm.returnFarmAnimalHouseFloor(spot.x, spot.y);
    ASSERT_TRUE(floor) << "the coop has its floor";
    EXPECT_GE(floorSourcesAt(spot.x, spot.y), 1) << "its floor joins the navigation mesh";
    EXPECT_EQ(ivec2(record.houseX, record.houseY), spot) << "the homeless hen close by claims it";
    EXPECT_TRUE(farm.findHouseById(spot.x, spot.y)->belongsToAnimal);

    // The player steps back from the door, and night falls: the hen walks in and lies down on its spot.
    ASSERT_TRUE(standWestOf(frame, player, spot + ivec2(-4, -4)));
    RealWorldTimeLight::time->currentHour = 21;
    AnimalAI_Sleep& sleep = *hen.animalSleeps;
    ASSERT_TRUE(stepUntil(
        frame, [&] { return sleep.checkIfSleeping(); }, 3600))
        << "asleep at night";
    const vec3 bed = floor->sleepPosition();
    ASSERT_TRUE(stepUntil(
        frame,
        [&] { return glm::length(vec2(hen.object().position().x - bed.x, hen.object().position().z - bed.z)) < 0.3f; },
        600))
        << "on its spot in the coop";

    // Registered again where it stands: one floor, and the hen keeps its house.
    farm.createNewAnimalHouseWithHouseId(spot.x, spot.y, ObjectTables::objectId("henCoopPlaced"), -1);
    EXPECT_EQ(floorSourcesAt(spot.x, spot.y), 1) << "the floor replaced, not doubled";
    EXPECT_TRUE(farm.findHouseById(spot.x, spot.y)->belongsToAnimal) << "the claim stays";
    EXPECT_EQ(farm.animalHouses.size(), 1u);

    // Tiles whose digits run alike keep their own floors: removing one leaves the other's.
    const int coop = ObjectTables::objectId("henCoopPlaced");
    for (const ivec2 t : {ivec2(123, 45), ivec2(12, 345)})
        NetworkMapSharer::Instance->RpcUpdateOnTileObject(coop, t.x, t.y);
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_TRUE(farm.returnFarmAnimalHouseFloor(123, 45) && farm.returnFarmAnimalHouseFloor(12, 345));
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(-1, 12, 345);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(farm.findHouseById(12, 345));
    EXPECT_FALSE(farm.returnFarmAnimalHouseFloor(12, 345));
    EXPECT_TRUE(farm.returnFarmAnimalHouseFloor(123, 45)) << "the other house keeps its floor";
    EXPECT_GE(floorSourcesAt(123, 45), 1) << "and its floor stays walkable";
    EXPECT_EQ(world.onTileMap(123, 45), coop);

    // The coop taken away: the hen is homeless again and its house record goes.
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(-1, spot.x, spot.y);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(record.hasHouse());
    EXPECT_FALSE(farm.findHouseById(spot.x, spot.y));
    EXPECT_EQ(floorSourcesAt(spot.x, spot.y), 0);
    EXPECT_FALSE(sleep.sleepSpot()) << "it sleeps where it stands until it finds another";
}

// A cow barn's floor is a plank walkway up to its door. Put up on a yard by the dock with a homeless cow
// grazing at its far end, the barn lays its walkway pieces outside the door, in line with it, and its
// floor is walked as a path; the cow claims it, and at night walks in over the walkway and lies down
// on its spot.
TEST(AnimalHouses, ACowWalksIntoItsBarnOverTheWalkwayToItsDoor) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    WorldManager& world = *WorldManager::instance();
    const ivec2 spot = openYard(CreatureIsland::dockGrass() + ivec2(0, 5), ivec2(0, 0), 2, 6);
    ASSERT_NE(spot, ivec2(-1));
    clearMaterials(spot - ivec2(2, 2), spot + ivec2(4, 7));
    // On the same level ground as the barn, a few steps from its door.
    const ivec2 grazing = spot + ivec2(0, 4);
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    farm.spawnNewFarmAnimalWithDetails(
        kCow, -1, "Bluebell",
        vec3(2.0f * grazing.x, static_cast<float>(world.heightMap(grazing.x, grazing.y)), 2.0f * grazing.y));
    ASSERT_TRUE(stepUntil(
        frame, [] { return farmAnimalNamed("Bluebell") != nullptr; }, 30));
    FarmAnimal& cow = *farmAnimalNamed("Bluebell");
    if (cow.myAi->looksForFood) cow.myAi->looksForFood->isHungry = false;
    const FarmAnimalDetails& record = farm.farmAnimalDetails[0];

    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId("cowBarnPlaced"), spot.x, spot.y);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return farm.returnFarmAnimalHouseFloor(spot.x, spot.y); }, 30))
        << "registered with its floor";
    const FarmAnimalHouseFloor& floor = *farm.returnFarmAnimalHouseFloor(spot.x, spot.y);
    ASSERT_TRUE(floor.checkIfBridge());
    const TileObjectBridge& walkway = *floor.isBridge;
    ASSERT_TRUE(walkway.bridgeStart && walkway.bridgeEnd) << "laid from the barn's own planks";
    EXPECT_TRUE(walkway.bridgeStart->activeInHierarchy() && walkway.bridgeEnd->activeInHierarchy());
    const vec3 doorStep = walkway.bridgeStart->position(), outer = walkway.bridgeEnd->position();
    EXPECT_GT(doorStep.z, 2.0f * spot.y + 2.8f) << "outside the door, not under the walls";
    EXPECT_GT(outer.z, doorStep.z) << "running out from the door";
    EXPECT_NEAR(doorStep.x, 2.0f * spot.x + 1.0f, 0.1f) << "in line with the door";
    ASSERT_GE(floorSourcesAt(spot.x, spot.y), 1);
    for (const Ref<NavMeshSourceTag>& tag : NetworkNavMesh::nav->animalHouseFloorMeshes)
        if (tag && tag->object().name == FarmAnimalHouseFloor::sourceName(spot.x, spot.y)) {
            EXPECT_EQ(tag->mySource.area, navarea::path) << "a walkway floor is walked as a path";
        }
    EXPECT_EQ(ivec2(record.houseX, record.houseY), spot) << "the homeless cow claims it";

    // Night: in over the walkway and through the door, onto its spot.
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    ASSERT_TRUE(standWestOf(frame, player, spot + ivec2(-4, -4)));
    RealWorldTimeLight::time->currentHour = 21;
    const vec3 bed = floor.sleepPosition();
    float nearestToWalkway = 1e9f;
    ASSERT_TRUE(stepUntil(
        frame,
        [&] {
            const vec3 at = cow.object().position();
            nearestToWalkway = std::min(nearestToWalkway, glm::length(vec2(at.x - outer.x, at.z - outer.z)));
            return cow.animalSleeps->checkIfSleeping() && glm::length(vec2(at.x - bed.x, at.z - bed.z)) < 0.4f;
        },
        3600))
        << "asleep on its spot in the barn";
    EXPECT_LT(nearestToWalkway, 1.5f) << "it came in over the walkway";
}

} // namespace
} // namespace fm::test
