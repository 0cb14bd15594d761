// The shipped bugs and sea creatures: enough of them, of every manner, each with a model of its own and
// a sound of its movement, and between them every bug land and every sea floor has something about in
// every season and at every hour.
#include "BugStage.h"

#include "animals/AnimalManager.h"
#include "animals/bugs/ReleaseBug.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/SoundTable.h"
#include "support/CatalogueStage.h"

#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

TEST(BugSpecies, ShippedBugsAndSeaCreaturesFillEveryPlaceAtEveryHour) {
    Inventory* catalogue = stageCatalogue();
    AnimalManager* animals = catalogue->object().add<AnimalManager>();
    animals->populateFishingTables();
    LootTimeWeatherMaster* tables[] = {&animals->bushlandBugs,
                                       &animals->topicalBugs,
                                       &animals->pineLandBugs,
                                       &animals->plainsBugs,
                                       &animals->desertBugs,
                                       &animals->underGroundBugs,
                                       &animals->reefIslandBugs,
                                       &animals->underWaterOceanCreatures,
                                       &animals->underWaterRiverCreatures,
                                       &animals->offIslandUnderWaterCreatures};
    for (const LootTimeWeatherMaster* table : tables)
        for (int season = 0; season < 4; ++season)
            for (int time = 0; time < 3; ++time)
                EXPECT_FALSE(table->tables[season][time].itemsInLootTable.empty())
                    << table->locationName << " season " << season << " time " << time;
    Scene::current().clear();
}

TEST(BugSpecies, EveryMannerIsThereEachWithAModelAndASoundOfItsOwn) {
    Inventory* catalogue = stageCatalogue();
    const std::vector<int> bugs = shippedSpecies(false), sea = shippedSpecies(true);
    EXPECT_GE(bugs.size(), 36u);
    EXPECT_GE(sea.size(), 15u);
    std::set<std::string> sounds;
    for (const auto& entry : SoundTable::load().sounds) sounds.insert(entry.name);
    std::set<std::string> models;
    int fliers = 0, crawlers = 0, glowing = 0, stinging = 0, poisoning = 0;
    for (int id : bugs) {
        const InventoryItem& item = *catalogue->item(id);
        const BugIdentity& bug = *item.bug;
        EXPECT_TRUE(models.insert(item.model).second) << item.key << " shares its model";
        EXPECT_TRUE(sounds.count(bug.bugMovementSound)) << item.key << " moves without a sound";
        EXPECT_TRUE(bug.bugSounds.empty() || sounds.count(bug.bugSounds)) << item.key;
        EXPECT_FALSE(bug.insectType.empty()) << item.key;
        // A crawler's model says so in its name; the release reads it to let it run off on the ground.
        EXPECT_EQ(ReleaseBug::crawls(bug.insectType), !bug.isFlyingBug) << item.key;
        fliers += bug.isFlyingBug;
        crawlers += !bug.isFlyingBug;
        glowing += bug.glows;
        stinging += bug.attacksWhenClose;
        poisoning += bug.poisonOnAttack;
        EXPECT_TRUE(!bug.poisonOnAttack || bug.attacksWhenClose) << item.key << " poisons without stinging";
    }
    EXPECT_GT(fliers, 0);
    EXPECT_GT(crawlers, 0);
    EXPECT_GT(glowing, 0);
    EXPECT_GT(stinging, 0);
    EXPECT_GT(poisoning, 0);
    for (int id : sea) {
        const InventoryItem& item = *catalogue->item(id);
        EXPECT_TRUE(models.insert(item.model).second) << item.key << " shares its model";
        EXPECT_FALSE(item.underwaterCreature->creatureModel.empty()) << item.key;
    }
    Scene::current().clear();
}

} // namespace
} // namespace fm::test
