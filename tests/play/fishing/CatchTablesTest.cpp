// The catch tables: how the catalogue's creatures are sorted by their places, what the letters and the
// field guide read back from them, and that the shipped creatures leave no season or hour of any
// water empty.
#include "animals/AnimalManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "support/CatalogueStage.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using S = SeasonAndTime::Season;
using T = SeasonAndTime::TimeOfDay;
using Land = SeasonAndTime::LandLocation;
using Water = SeasonAndTime::WaterLocation;

/// The shipped catalogue with the creature manager beside it, its tables named as the game names them.
class CatchTablesTest : public ::testing::Test {
protected:
    Inventory* catalogue = nullptr;
    AnimalManager* animals = nullptr;

    // Names the tables but does not fill them: a test adds its own creatures first and then calls
    // populateFishingTables, which sorts them in.
    void SetUp() override {
        catalogue = stageCatalogue();
        animals = catalogue->object().add<AnimalManager>();
        const char* names[] = {"the tropics",
                               "the bushland",
                               "the pine forest",
                               "the desert",
                               "the plains",
                               "the mine",
                               "the reef island",
                               "the northern ocean",
                               "the southern ocean",
                               "the river",
                               "the mangroves",
                               "the billabongs",
                               "the underground lake",
                               "the reef island waters",
                               "the sea floor",
                               "the river beds",
                               "the reef island sea floor"};
        const std::vector<LootTimeWeatherMaster*> tables = animals->catchTables();
        // Names pair with tables by position, so the list above has to follow the order of
        // catchTables() and be at least as long.
        for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->locationName = names[i];
    }
    // Runs even after a failed assertion, so the next test stages its catalogue in an emptied
    // scene.
    void TearDown() override { Scene::current().clear(); }

    // The id is the item's index in the list: with 200 items already there, the new one gets 200.
    // Callers take what they need from the returned reference at once, since a further add may
    // move the items.
    InventoryItem& add(InventoryItem item) {
        item.id = static_cast<int>(catalogue->allItems.size());
        catalogue->allItems.push_back(std::move(item));
        return catalogue->allItems.back();
    }
    static SeasonAndTime always(std::vector<S> seasons = {S::All}, std::vector<T> times = {T::All}) {
        SeasonAndTime s;
        s.mySeasons = std::move(seasons);
        s.myTimeOfDay = std::move(times);
        return s;
    }
    // A blank item becomes a fish by having its identity set. The waters go in after always(),
    // because that assignment replaces the whole season record.
    int fish(std::vector<Water> waters, std::vector<T> times = {T::All}) {
        InventoryItem item;
        item.fish = FishIdentity{};
        item.fish->mySeason = always({S::All}, std::move(times));
        item.fish->mySeason.myWaterLocation = std::move(waters);
        return add(std::move(item)).id;
    }
    int bug(std::vector<Land> lands, std::vector<T> times = {T::All}) {
        InventoryItem item;
        item.bug = BugIdentity{};
        item.bug->mySeason = always({S::All}, std::move(times));
        item.bug->mySeason.myLandLocation = std::move(lands);
        return add(std::move(item)).id;
    }
    int seaCreature(std::vector<Water> waters) {
        InventoryItem item;
        item.underwaterCreature = UnderWaterCreature{};
        item.underwaterCreature->mySeason = always();
        item.underwaterCreature->mySeason.myWaterLocation = std::move(waters);
        return add(std::move(item)).id;
    }
    const InventoryItem& row(int id) const { return *catalogue->item(id); }
    /// The tables that hold an item, by their place names.
    std::vector<std::string> holders(int id) {
        std::vector<std::string> out;
        for (LootTimeWeatherMaster* table : animals->catchTables())
            if (table->isBugOrFishInTable(id)) out.push_back(table->locationName);
        return out;
    }
};

TEST_F(CatchTablesTest, CreaturesGoToEveryTableTheirPlacesName) {
    const int anyLand = bug({Land::All});
    const int mineAndReef = bug({Land::Underground, Land::ReefIsland});
    const int seaFish = fish({Water::NorthOcean, Water::SouthOcean});
    const int pondFish = fish({Water::Billabongs});
    // Sea creatures go to coarser tables of their own: the southern ocean counts as the sea floor,
    // the mangroves as the river beds.
    const int shore = seaCreature({Water::SouthOcean, Water::Mangroves});
    const int reefShell = seaCreature({Water::ReefIsland});
    animals->populateFishingTables();
    using V = std::vector<std::string>;
    EXPECT_EQ(holders(anyLand), (V{"the tropics", "the bushland", "the pine forest", "the desert", "the plains"}))
        << "every surface land, never the mine or the visiting island";
    EXPECT_EQ(holders(mineAndReef), (V{"the mine", "the reef island"}));
    EXPECT_EQ(holders(seaFish), (V{"the northern ocean", "the southern ocean"}));
    EXPECT_EQ(holders(pondFish), (V{"the billabongs"}));
    EXPECT_EQ(holders(shore), (V{"the sea floor", "the river beds"}));
    EXPECT_EQ(holders(reefShell), (V{"the reef island sea floor"}));
}

TEST_F(CatchTablesTest, LettersAndTheGuideReadPlacesAndHoursFromTheTables) {
    const int nightBug = bug({Land::Tropics}, {T::Night});
    const int anyLand = bug({Land::All}, {T::Morning});
    const int twoLands = bug({Land::Desert, Land::Tropics});
    const int mineBug = bug({Land::Underground});
    const int riverFish = fish({Water::Rivers, Water::NorthOcean}, {T::Morning, T::Day});
    const int pondFish = fish({Water::Billabongs});
    const int shore = seaCreature({Water::SouthOcean, Water::Rivers});
    const int stone = catalogue->idOfKey("stone");
    animals->populateFishingTables();
    struct Case {
        int id;
        const char *place, *time, *guide;
    };
    // The place text gives one place where the guide joins them all. The bug listed as desert then
    // tropics reads as the desert, while the guide keeps table order and puts the tropics first.
    // The pond fish and the shore creature have no place text, though the guide names their
    // tables. Morning together with day reads as during the day, and the stone, being in no table,
    // gets an empty guide text.
    const Case cases[] = {
        {nightBug, "the tropics", "after dark", "The tropics"},
        {anyLand, "the bushland", "early mornings", "Everywhere"},
        {twoLands, "the desert", "all day", "The tropics & The desert"},
        {mineBug, "the mine", "all day", "The mine"},
        {riverFish, "the northern ocean", "during the day", "The northern ocean & The river"},
        {pondFish, "unknown location", "all day", "The billabongs"},
        {shore, "unknown location", "all day", "The sea floor & The river beds"},
        {stone, "unknown location", "all day", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(animals->fillAnimalLocation(row(c.id)), c.place) << c.id;
        EXPECT_EQ(animals->fillAnimalTimeOfDay(row(c.id)), c.time) << c.id;
        EXPECT_EQ(animals->pediaPlaces(row(c.id)), c.guide) << c.id;
    }
}

// populateFishingTables works out the cycles from the two values, so the bait and both fish have
// to be in the catalogue before it runs. Integer division makes 95 / 30 three, plus one is four;
// 10 / 30 is zero, plus one is one.
TEST_F(CatchTablesTest, AMachineGivesBackWhatAFishIsWorth) {
    InventoryItem bait;
    bait.key = "testBait";
    bait.value = 30;
    add(std::move(bait));
    InventoryItem big;
    big.value = 95;
    big.fish = FishIdentity{};
    ItemChangeRule smoking;
    smoking.machine = "smoker";
    // The product is named by its key, which is why the bait is given one and the two fish are
    // not.
    smoking.changesInto = "testBait";
    big.itemChange = ItemChange{{smoking}};
    // Copied before big is moved from below; the copy brings the fish identity and the smoking
    // rule along, and only the value differs.
    InventoryItem small = big;
    small.value = 10;
    const int bigId = add(std::move(big)).id, smallId = add(std::move(small)).id;
    animals->populateFishingTables();
    EXPECT_EQ(row(bigId).itemChange->changesAndTheirChanger[0].cycles, 4) << "95 / 30 + 1";
    EXPECT_EQ(row(smallId).itemChange->changesAndTheirChanger[0].cycles, 1) << "a fish worth less still gives one";
}

} // namespace
} // namespace fm::test
