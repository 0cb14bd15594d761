// Carryables in the save and across levels, on the hosted main scene: while the host is in the mine,
// the island's carryables are hidden and the mine's shown, yet a save made there still keeps the
// island's and those inside buildings and never the mine's or a delivered one. Loading re-creates
// each entry where it was, puts one lost far below the world back on its tile's ground (or at 2 off
// the map), and skips entries it cannot know, loading the rest.
#include "../reshape/ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/traps/TrappedAnimal.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/CarrySave.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveRecordRegistry.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

const SaveRecordEntry& carryRecord() {
    const auto& all = SaveRecordRegistry::all();
    const auto it = std::find_if(all.begin(), all.end(), [](const SaveRecordEntry& e) { return e.key == "carry"; });
    EXPECT_NE(it, all.end());
    return *it;
}

std::vector<int> savedNumbers(const Json& json) {
    CarrySave record;
    fromJson(json, record, "test", "carry");
    std::vector<int> numbers;
    if (record.allCarryables)
        for (const CarryableObject& entry : *record.allCarryables) numbers.push_back(entry.carryablePrefabId);
    return numbers;
}

TEST(CarrySave, AwayFromTheIslandTheSaveStillKeepsTheIslandsCarryablesAndLoadingSkipsTheUnknown) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    auto& sharer = *NetworkMapSharer::Instance;
    auto& world = *WorldManager::instance();
    RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    const ivec2 grass = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    const vec3 onGrass(2.0f * grass.x, 0, 2.0f * grass.y);

    // The new island's own carryables by the dock are saved too; the ones made here come after them.
    std::vector<int> expected = savedNumbers(carryRecord().write());
    expected.insert(expected.end(), {0, 1});
    PickUpAndCarry* island = sharer.spawnACarryable(0, onGrass, true);
    PickUpAndCarry* inside = sharer.spawnACarryable(1, vec3(30, -20, 30), false);
    PickUpAndCarry* sent = sharer.spawnACarryable(3, onGrass + vec3(4, 0, 0), true);
    ASSERT_TRUE(island && inside && sent);
    EXPECT_FLOAT_EQ(island->object().position().y, static_cast<float>(world.heightMap(grass.x, grass.y)));
    sent->delivered = true;
    EXPECT_EQ(sharer.spawnACarryable(42, onGrass, true), nullptr);
    frame();

    clock.underGround = true;
    PickUpAndCarry* mine = sharer.spawnACarryable(2, onGrass + vec3(0, 0, 4), true);
    ASSERT_TRUE(mine);
    frame();
    PickUpAndCarry::showCarryablesForLevel();
    EXPECT_FALSE(island->object().activeSelf());
    EXPECT_TRUE(inside->object().activeSelf());
    EXPECT_TRUE(mine->object().activeSelf());
    const Json savedAway = carryRecord().write();
    EXPECT_EQ(savedNumbers(savedAway), expected);

    clock.underGround = false;
    PickUpAndCarry::showCarryablesForLevel();
    frame();
    EXPECT_TRUE(island->object().activeSelf());
    EXPECT_TRUE(island->isSpawned());
    EXPECT_FALSE(mine->object().activeSelf());
    EXPECT_EQ(savedNumbers(carryRecord().write()), expected);

    // Loading: a number from a bigger table and a short position are skipped; the rest come back.
    const std::size_t before = world.allCarriables.size();
    CarrySave damaged;
    damaged.allCarryables = std::vector<CarryableObject>(5);
    auto& entries = *damaged.allCarryables;
    entries[0].carryablePrefabId = 99;
    entries[1].position = {1, 2};
    entries[2].carryablePrefabId = 6;
    entries[2].position = {20, -2500, 40};
    entries[3].carryablePrefabId = 7;
    entries[3].position = {-5000, -2500, -5000};
    entries[4].carryablePrefabId = 0;
    entries[4].position = {onGrass.x + 2, 7.5f, onGrass.z};
    carryRecord().load(toJson(damaged), "test");
    ASSERT_EQ(world.allCarriables.size(), before + 3);
    const auto made = [&](std::size_t i) { return world.allCarriables[before + i].get(); };
    EXPECT_EQ(made(0)->prefabId, 6);
    EXPECT_FLOAT_EQ(made(0)->object().position().y, static_cast<float>(world.heightMap(10, 20)));
    EXPECT_FLOAT_EQ(made(1)->object().position().y, 2);
    EXPECT_EQ(made(2)->object().position(), vec3(onGrass.x + 2, 7.5f, onGrass.z));
    EXPECT_FLOAT_EQ(made(2)->dropToPosY, 7.5f);
    EXPECT_TRUE(made(2)->isSpawned());
    endSharedIsland();
}

TEST(CarrySave, ATrapCrateComesBackHoldingItsCreatureInItsOwnLookAndAnOlderEntryComesBackEmpty) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    auto& sharer = *NetworkMapSharer::Instance;
    auto& world = *WorldManager::instance();
    constexpr int kTrapCrate = 11, kDartlet = 7, kRosy = 2;
    const ivec2 grass = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    const vec3 onGrass(2.0f * grass.x, 0, 2.0f * grass.y);
    const auto shownTint = [](const TrappedAnimal& crate) {
        const Object* inside = crate.object().findDeep("Caught");
        const MeshRenderer* renderer = inside ? inside->get<MeshRenderer>() : nullptr;
        const Material* look = renderer ? renderer->materialFor(0) : nullptr;
        return look ? vec3(look->mainColour()) : vec3(-1);
    };
    const vec3 rosy = AnimalManager::manage->templateOf(kDartlet)->get<AnimalVariation>()->variationTints.at(kRosy);

    PickUpAndCarry* made = sharer.spawnACarryable(kTrapCrate, onGrass, true);
    ASSERT_TRUE(made && made->get<TrappedAnimal>());
    TrappedAnimal& caught = *made->get<TrappedAnimal>();
    caught.trappedAnimalId = kDartlet;
    caught.trappedAnimalVariation = kRosy;
    frame();
    EXPECT_EQ(shownTint(caught), rosy) << "the crate shows the caught creature's own look";

    CarrySave saved;
    saved.saveAllCarryable();
    ASSERT_TRUE(saved.allCarryables);
    std::vector<CarryableObject> crates;
    for (const CarryableObject& entry : *saved.allCarryables)
        if (entry.carryablePrefabId == kTrapCrate) crates.push_back(entry);
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_TRUE(crates[0].trappedAnimal);
    EXPECT_EQ(crates[0].animalId, kDartlet);
    EXPECT_EQ(crates[0].animalVariation, kRosy);

    // Loaded back, beside an entry written before crates kept their creature.
    CarrySave twice;
    twice.allCarryables = std::vector<CarryableObject>{crates[0], crates[0]};
    Json written = toJson(twice);
    Json& older = written.find("allCarryables")->items().at(1);
    for (const char* key : {"trappedAnimal", "animalId", "animalVariation"}) ASSERT_TRUE(older.erase(key));
    const std::size_t before = world.allCarriables.size();
    carryRecord().load(written, "test");
    ASSERT_EQ(world.allCarriables.size(), before + 2);
    TrappedAnimal* back = world.allCarriables[before]->get<TrappedAnimal>();
    TrappedAnimal* empty = world.allCarriables[before + 1]->get<TrappedAnimal>();
    ASSERT_TRUE(back && empty);
    frame();
    EXPECT_EQ(back->trappedAnimalId.get(), kDartlet);
    EXPECT_EQ(back->trappedAnimalVariation.get(), kRosy);
    EXPECT_EQ(shownTint(*back), rosy);
    EXPECT_EQ(empty->trappedAnimalId.get(), -1);
    EXPECT_FALSE(empty->object().findDeep("Caught"));
    endSharedIsland();
}

TEST(CarrySave, ANewIslandFindsAFewCarryablesApartOnDryGroundNearItsDock) {
    FaultWatch faults;
    // Hosted straight from the scene rather than from the title's new game: the dock stays bare.
    ASSERT_TRUE(hostMainScene());
    auto& world = *WorldManager::instance();
    ASSERT_TRUE(world.allCarriables.empty());
    CarrySave::afterHostLoad(false);
    EXPECT_TRUE(world.allCarriables.empty());
    CarrySave::afterHostLoad(true);
    ASSERT_EQ(world.allCarriables.size(), 4u);
    for (const auto& carry : world.allCarriables) {
        const vec3 at = carry->object().position();
        const ivec2 tile(static_cast<int>(at.x / 2), static_cast<int>(at.z / 2));
        EXPECT_FALSE(world.waterMap(tile.x, tile.y));
        EXPECT_FLOAT_EQ(at.y, static_cast<float>(world.heightMap(tile.x, tile.y)));
        EXPECT_LE(glm::length(vec2(at.x, at.z) - vec2(world.spawnPos.x, world.spawnPos.z)), 2 * 14 * 1.5f);
        for (const auto& other : world.allCarriables)
            if (other != carry) {
                EXPECT_GT(glm::length(other->object().position() - at), 4.0f);
            }
    }
    // Only once: an island that has its carryables gets no more.
    CarrySave::afterHostLoad(true);
    EXPECT_EQ(world.allCarriables.size(), 4u);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
