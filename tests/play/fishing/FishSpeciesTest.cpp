// Which fish swims where: on the shipped island a fish draws its species from the water it swims in
// (river, billabong, mangrove mud, the shallows south and north of z 1002, the mine's lake), for the
// season and hour, and wears that species' own model at its size. Also the shipped fish themselves:
// every water has a fish in every season and hour, over all five rarities, each its own model.
#include "../player/PlayerStage.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/fish/FishType.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

constexpr int kDraws = 150;

class FishSpecies : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.ready()); }
    void TearDown() override {
        RealWorldTimeLight::time->underGround = false;
        WorldManager::instance()->month = 1;
    }

    /// The species drawn over many draws by a fish at a point.
    std::set<int> drawsAt(vec3 at) {
        AnimalAI* animal = AnimalManager::manage->spawnFreeAnimal(1, at);
        EXPECT_NE(animal, nullptr);
        if (!animal) return {};
        FishType* fish = animal->get<FishType>();
        EXPECT_NE(fish, nullptr);
        std::set<int> seen;
        for (int i = 0; fish && i < kDraws; ++i) {
            fish->generateFishForEnviroment();
            seen.insert(fish->getFishTypeId());
        }
        AnimalManager::manage->returnAnimalAndDoNotSaveToMap(*animal);
        animal->object().setActive(false);
        return seen;
    }
    /// The first tile row-wise whose biome is `biome` in both of two rows, or (-1, -1).
    static int columnOf(int biome, int rowA, int rowB) {
        const GenerateMap& map = *GenerateMap::instance();
        for (int x = 0; x < WorldManager::mapSize; ++x)
            if (map.checkBiomType(x, rowA) == biome && map.checkBiomType(x, rowB) == biome) return x;
        return -1;
    }
    static ivec2 tileOfBiome(int biome) {
        const GenerateMap& map = *GenerateMap::instance();
        for (int y = 0; y < WorldManager::mapSize; y += 7)
            for (int x = 0; x < WorldManager::mapSize; x += 7)
                if (map.checkBiomType(x, y) == biome && WorldManager::instance()->tileTypeMap(x, y) != 14)
                    return {x, y};
        return {-1, -1};
    }

    FaultWatch faults;
    PlayerStage stage{2026, false};
};

TEST_F(FishSpecies, EachWaterSeasonAndHourHasItsOwnFish) {
    AnimalManager& animals = *AnimalManager::manage;
    const Inventory& catalogue = *Inventory::instance();
    RealWorldTimeLight& time = *RealWorldTimeLight::time;
    const int shallows = columnOf(GenerateMap::OceanShallows, 500, 501);
    ASSERT_GE(shallows, 0) << "the island has shallows across z 1002";
    const ivec2 bush = tileOfBiome(GenerateMap::Bushland), pond = tileOfBiome(GenerateMap::BillabongWater);
    ASSERT_NE(bush, ivec2(-1, -1));
    ASSERT_NE(pond, ivec2(-1, -1));
    const auto world = [](ivec2 tile) { return vec3(2.0f * tile.x + 0.5f, 0, 2.0f * tile.y + 0.5f); };
    const ivec2 mud = bush + ivec2(1, 0);
    WorldManager::instance()->tileTypeMap(mud.x, mud.y) = 14;
    struct Case {
        const char* water;
        vec3 at;
        LootTimeWeatherMaster* table;
        int month, hour;
        bool mine = false;
    };
    const Case cases[] = {
        {"the shallows at z 1001", vec3(2.0f * shallows + 0.5f, 0, 1001.5f), &animals.southernOceanFish, 1, 9},
        {"the shallows at z 1002", vec3(2.0f * shallows + 0.5f, 0, 1002.5f), &animals.northernOceanFish, 1, 9},
        {"a bushland river on a winter night", world(bush), &animals.riverFish, 3, 22},
        {"a billabong at noon in spring", world(pond), &animals.billabongFish, 4, 13},
        {"mangrove mud", world(mud), &animals.mangroveFish, 2, 7},
        {"the mine's lake", world(bush), &animals.undergroundFish, 1, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.water);
        WorldManager::instance()->month = c.month;
        time.currentHour = c.hour;
        time.underGround = c.mine;
        const auto season = static_cast<SeasonAndTime::Season>(c.month);
        const auto hour =
            static_cast<SeasonAndTime::TimeOfDay>(LootTimeWeatherMaster::timeOfHour(c.hour, time.getSunSetTime()) + 1);
        const std::set<int> seen = drawsAt(c.at);
        EXPECT_GE(seen.size(), 2u) << "more than one fish lives there";
        for (int id : seen) {
            ASSERT_TRUE(catalogue.isRealItem(id));
            const InventoryItem& fish = *catalogue.item(id);
            ASSERT_TRUE(fish.fish) << id;
            EXPECT_TRUE(c.table->isBugOrFishInTable(id)) << fish.key << " does not live there";
            const SeasonAndTime& when = fish.fish->mySeason;
            const auto has = [](const auto& list, auto v, auto all) {
                return std::find(list.begin(), list.end(), v) != list.end() ||
                       std::find(list.begin(), list.end(), all) != list.end();
            };
            EXPECT_TRUE(has(when.mySeasons, season, SeasonAndTime::Season::All)) << fish.key << " is out of season";
            EXPECT_TRUE(has(when.myTimeOfDay, hour, SeasonAndTime::TimeOfDay::All)) << fish.key << " keeps other hours";
        }
    }
}

TEST_F(FishSpecies, AFishWearsItsSpeciesModelAtItsSize) {
    const Inventory& catalogue = *Inventory::instance();
    AnimalAI* animal = AnimalManager::manage->spawnFreeAnimal(1, vec3(1000, 0, 1000));
    ASSERT_NE(animal, nullptr);
    FishType& fish = *animal->get<FishType>();
    for (const char* key : {"pebbleMinnow", "sunsailMarlin"}) {
        SCOPED_TRACE(key);
        const int id = catalogue.idOfKey(key);
        fish.myFishType = id;
        const InventoryItem& item = *catalogue.item(id);
        EXPECT_EQ(fish.fishSizeTrans->localScale(), item.fish->fishScale);
        const auto* skin = fish.fishRen->get<SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->mesh, Model::load(item.model)->mesh);
        EXPECT_EQ(fish.getFishInvItem(), &item);
    }
    // An id that names no fish changes nothing of the look, whoever sent it.
    const auto* skin = fish.fishRen->get<SkinnedMeshRenderer>();
    const auto worn = skin->mesh;
    const vec3 size = fish.fishSizeTrans->localScale();
    for (int notAFish : {catalogue.idOfKey("stone"), 99999, -2}) {
        fish.myFishType = notAFish;
        EXPECT_EQ(skin->mesh, worn) << notAFish;
        EXPECT_EQ(fish.fishSizeTrans->localScale(), size) << notAFish;
        EXPECT_EQ(fish.getFishInvItem(), nullptr) << notAFish;
    }
}

TEST_F(FishSpecies, ShippedFishFillEveryWaterAndRangeOverEveryRarity) {
    AnimalManager& animals = *AnimalManager::manage;
    const Inventory& catalogue = *Inventory::instance();
    const std::vector<LootTimeWeatherMaster*> tables = animals.catchTables();
    const char* seasons[] = {"summer", "autumn", "winter", "spring"};
    const char* times[] = {"morning", "day", "night"};
    // Fish, bugs and sea creatures alike: whatever the season and hour, every place has something.
    for (std::size_t t = 0; t < tables.size(); ++t)
        for (std::size_t s = 0; s < 4; ++s)
            for (std::size_t h = 0; h < 3; ++h)
                EXPECT_GT(tables[t]->tables[s][h].getTotal(), 0)
                    << tables[t]->locationName << " has nothing in the " << seasons[s] << " " << times[h];
    std::set<int> rarities;
    std::set<std::string> models;
    int fish = 0, least = 1 << 30, most = 0;
    for (const InventoryItem& item : catalogue.allItems) {
        if (!item.fish) continue;
        ++fish;
        rarities.insert(static_cast<int>(item.fish->mySeason.myRarity));
        least = std::min(least, item.value);
        most = std::max(most, item.value);
        EXPECT_TRUE(models.insert(item.model).second) << item.key << " shares its model";
        // The body and tail swim on their bones; the eyes ride on the body and blink like every creature's.
        const auto& parts = Model::load(item.model)->parts;
        ASSERT_EQ(parts.size(), 3u) << item.key << " is a body, a tail and eyes";
        EXPECT_EQ(parts[0].name, "Body") << item.key;
        EXPECT_EQ(parts[1].name, "Tail") << item.key;
        EXPECT_EQ(parts[2].name, "Eyes") << item.key;
        ASSERT_TRUE(item.itemChange) << item.key << " goes into no machine";
        for (const ItemChangeRule& rule : item.itemChange->changesAndTheirChanger) {
            const int into = catalogue.idOfKey(rule.changesInto);
            ASSERT_GE(into, 0) << item.key;
            EXPECT_GT(catalogue.item(into)->value * rule.cycles, 0) << item.key << " makes nothing worth anything";
        }
    }
    EXPECT_GE(fish, 36);
    EXPECT_EQ(rarities.size(), 5u);
    EXPECT_EQ(least, 10);
    EXPECT_EQ(most, 8000);
}

} // namespace
} // namespace fm::test
