/*
 * Checks how loot is drawn and how crops are priced and described. A loot table pairs items with
 * weights, and a draw takes one random float below the total and walks the running sum. Above
 * that, a master sorts creatures into tables by season and time of day, then month and hour choose
 * the table to draw from. Many tests share the global random generator, so they seed it just
 * before drawing. The pricing tests change one set of crop facts step by step, so their order
 * matters.
 */
#include "ItemsFixture.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "generation/island/MapRand.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/CropPricing.h"
#include "items/loot/LootTimeWeatherMaster.h"

namespace fm::test {
namespace {

// Builds a table exactly as given. The two lists may differ in length, which one test below uses
// on purpose.
InventoryItemLootTable table(std::vector<int> items, std::vector<float> weights) {
    InventoryItemLootTable t;
    t.name = "test table";
    t.itemsInLootTable = std::move(items);
    t.rarityPercentage = std::move(weights);
    return t;
}

// Weights 1, 1, 2 give running sums 1, 2, 4, and an item is picked when r is strictly below its
// sum. So 0.99 gives item 10, 1 already gives 11, and 4 lies past the end and gives -1.
TEST_F(ItemsTest, WeightedDrawPicksByRunningSum) {
    const auto t = table({10, 11, 12}, {1, 1, 2});
    const std::pair<float, int> draws[] = {{0, 10}, {0.99f, 10}, {1, 11}, {1.99f, 11}, {2, 12}, {3.99f, 12}, {4, -1}};
    for (const auto& [r, expected] : draws) EXPECT_EQ(t.pick(r), expected) << r;
    EXPECT_EQ(t.getTotal(), 4);
    EXPECT_TRUE(t.isInTable(11));
    EXPECT_FALSE(t.isInTable(13));
    EXPECT_EQ(table({}, {}).pick(0), -1);
    // With weights of zero no r can fall below a sum, so the table yields -1 just as an empty one
    // does.
    EXPECT_EQ(table({1, 2}, {0, 0}).pick(0), -1);
    auto empty = table({}, {});
    EXPECT_EQ(empty.getRandomDropWithAddedLuck(3), -1);
}

// Seeding twice with the same number replays the same floats. The first pair is taken by hand over
// the total weight of 4, then the table must turn the same pair into the same items. A draw that
// used two floats would throw the second comparison off, and every later draw of a seeded sequence
// with it.
TEST_F(ItemsTest, EachDrawTakesExactlyOneFloatFromItsGenerator) {
    auto t = table({10, 11, 12}, {1, 1, 2});
    for (int seed : {1, 2, 77, -5}) {
        Random::seed(seed);
        const float first = Random::range(0.0f, 4.0f);
        const float second = Random::range(0.0f, 4.0f);
        Random::seed(seed);
        EXPECT_EQ(t.getRandomDropFromTable(), t.pick(first));
        EXPECT_EQ(t.getRandomDropWithAddedLuck(50), t.pick(second)) << "luck changes nothing";
    }
    // Two generators with the same seed: one shows which float comes next, the other is passed in,
    // and the table must draw from it and not from the global one.
    MapRand a(9), b(9);
    const float r = a.range(0.0f, 4.0f);
    EXPECT_EQ(t.getRandomDropFromTable(&b), t.pick(r));
    // Over many draws the weights' ratios show.
    Random::seed(3);
    int counts[3] = {};
    // Items 10 to 12 become counters 0 to 2. Their expected shares are 1/4, 1/4 and 2/4 of the
    // draws.
    for (int i = 0; i < 4000; ++i) ++counts[t.getRandomDropFromTable() - 10];
    EXPECT_NEAR(counts[2] / 4000.0, 0.5, 0.03);
    EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.03);
}

TEST_F(ItemsTest, MismatchedWeightsAreMadeEvenOnce) {
    // Two weights for three items cannot be matched up, so the first draw replaces them with 100 /
    // 3 each. The change stays in the table, which is why it is read back afterwards.
    auto t = table({10, 11, 12}, {5, 5});
    Random::seed(4);
    EXPECT_NE(t.getRandomDropFromTable(), -1);
    ASSERT_EQ(t.rarityPercentage.size(), 3u);
    for (float w : t.rarityPercentage) EXPECT_FLOAT_EQ(w, 33.333332f);
}

// Every candidate starts from 100 divided by their number in whole numbers, and rarity then
// divides that share. Three give 33, seven give 14, and 101 give 0, which leaves a total of 0 and
// a table that never yields. Each fill replaces the one before.
TEST_F(ItemsTest, AutomaticWeightsFollowRarity) {
    const int perch = id("mudPerch"), trout = id("moonTrout"), snapper = id("reefSnapper");
    InventoryItemLootTable t;
    t.autoFillFromArray({perch, perch, perch}, *inventory);
    for (float w : t.rarityPercentage) EXPECT_FLOAT_EQ(w, 33);
    t.autoFillFromArray({snapper, snapper, snapper}, *inventory);
    for (float w : t.rarityPercentage) EXPECT_FLOAT_EQ(w, 16.5f) << "uncommon: 33 / 2";
    t.autoFillFromArray({trout}, *inventory);
    EXPECT_FLOAT_EQ(t.rarityPercentage[0], 20) << "rare: 100 / 5";
    t.autoFillFromArray(std::vector<int>(7, id("stone")), *inventory);
    EXPECT_FLOAT_EQ(t.rarityPercentage[0], 14);
    t.autoFillFromArray(std::vector<int>(101, perch), *inventory);
    EXPECT_EQ(t.getTotal(), 0) << "too many candidates: the table never yields";
    const InventoryItem& relic = row("clayFigurine");
    t.autoFillFromArray({id("clayFigurine")}, *inventory);
    // The relic's value adds to its divisor, so a dearer one turns up less often. With a value of
    // 6000, x would be 3.6 / 1.2 = 3 and the weight 33.3.
    const float x = (2.0f + static_cast<float>(relic.value) / 10000.0f + 1.0f) / 1.2f;
    EXPECT_FLOAT_EQ(t.rarityPercentage[0], 100.0f / x);
}

// A catalogue of four bugs with the season and time labels of the cases.
class MasterTest : public ItemsTest {
protected:
    // The id is the list's size before the push, so it equals the new bug's index and lookups by
    // id find it.
    int addBug(std::vector<SeasonAndTime::Season> seasons, std::vector<SeasonAndTime::TimeOfDay> times) {
        InventoryItem bug;
        bug.bug = BugIdentity{};
        bug.bug->mySeason.mySeasons = std::move(seasons);
        bug.bug->mySeason.myTimeOfDay = std::move(times);
        bug.id = static_cast<int>(inventory->allItems.size());
        inventory->allItems.push_back(bug);
        return bug.id;
    }
};

TEST_F(MasterTest, SeasonsAndTimesOfCreatures) {
    using S = SeasonAndTime::Season;
    using T = SeasonAndTime::TimeOfDay;
    // All four seasons listed one by one must read the same as the single All label, so both come
    // out as "All".
    const int always = addBug({S::Summer, S::Autum, S::Winter, S::Spring}, {T::All});
    const int summerNights = addBug({S::Summer}, {T::Night});
    const int coldMornings = addBug({S::Winter, S::Spring}, {T::Morning});
    const int summerDays = addBug({S::Summer}, {T::Day});
    const int everywhere = addBug({S::All, S::Summer}, {T::Morning, T::Day});
    LootTimeWeatherMaster master;
    // The stone is no creature. It goes into no table, has no season text, and its time reads "all
    // day".
    master.populateTable({always, summerNights, coldMornings, summerDays, everywhere, id("stone")}, *inventory);
    struct Case {
        int bug;
        const char* season;
        const char* time;
    };
    const Case cases[] = {{always, "All", "all day"},
                          {summerNights, "Summer", "after dark"},
                          {coldMornings, "Winter & Spring", "early mornings"},
                          {summerDays, "Summer", "around noon"},
                          {everywhere, "All", "during the day"},
                          {id("stone"), "", "all day"}};
    for (const auto& c : cases) {
        EXPECT_EQ(master.getSeason(c.bug), c.season) << c.bug;
        EXPECT_EQ(master.getTimeOfDayFound(c.bug), c.time) << c.bug;
    }
    // The season names are the calendar's, in the player's language.
    Platform::setSystemLanguage(std::string("de"));
    // The loader is started by hand because no frame runs here. The bugs are not sorted again, so
    // the German names show that season texts are made when asked for, not stored.
    Scene::current().create("Loader")->add<TransLoader>()->onStart();
    EXPECT_EQ(master.getSeason(coldMornings), "Winter & Frühling");
    EXPECT_EQ(master.getSeason(summerNights), "Sommer");
    TransLoader::Instance->object().destroy();
    // Destruction is put off until this call. The loader must be gone and the language restored,
    // or the later tests would read German texts.
    Scene::current().processDestroys();
    Platform::setSystemLanguage(std::nullopt);
    EXPECT_EQ(master.getSeason(coldMornings), "Winter & Spring");
    const auto& summerDay = master.tables[LootTimeWeatherMaster::Summer][LootTimeWeatherMaster::Day];
    // One bug carries both All and Summer and could land in this table twice. It must appear once,
    // or it would be drawn twice as often. The order is that of the list passed in.
    EXPECT_EQ(summerDay.itemsInLootTable, (std::vector<int>{always, summerDays, everywhere})) << "added once, in order";
    EXPECT_TRUE(master.isBugOrFishInTable(coldMornings));
    EXPECT_FALSE(master.isBugOrFishInTable(id("stone")));
    EXPECT_EQ(master.getSomethingUndiscovered(0), -1);
    EXPECT_EQ(master.getSomethingUndiscovered(5), -1);
}

// The second argument of timeOfHour() is the last hour of daylight: with 18, hour 18 is still day
// and 19 is night. The small hours count as night too.
TEST_F(MasterTest, TheClockAndCalendarChooseTheTable) {
    EXPECT_EQ(LootTimeWeatherMaster::seasonOfMonth(1), LootTimeWeatherMaster::Summer);
    EXPECT_EQ(LootTimeWeatherMaster::seasonOfMonth(3), LootTimeWeatherMaster::Winter);
    // Month numbers without a season of their own, here 0, 4 and 9, fall back to spring.
    for (int month : {0, 4, 9}) EXPECT_EQ(LootTimeWeatherMaster::seasonOfMonth(month), LootTimeWeatherMaster::Spring);
    const std::pair<int, LootTimeWeatherMaster::Time> hours[] = {
        {5, LootTimeWeatherMaster::Morning}, {10, LootTimeWeatherMaster::Morning}, {12, LootTimeWeatherMaster::Day},
        {18, LootTimeWeatherMaster::Day},    {19, LootTimeWeatherMaster::Night},   {2, LootTimeWeatherMaster::Night}};
    for (const auto& [hour, time] : hours) EXPECT_EQ(LootTimeWeatherMaster::timeOfHour(hour, 18), time) << hour;
    Random::seed(11);
    int mornings = 0;
    // Hour 11 is the changeover and is decided by chance: about one call in six still says
    // morning, some 1000 of these 6000. That is why 11 is left out of the fixed cases above.
    for (int i = 0; i < 6000; ++i)
        mornings += LootTimeWeatherMaster::timeOfHour(11, 18) == LootTimeWeatherMaster::Morning;
    EXPECT_NEAR(mornings / 6000.0, 1.0 / 6, 0.02);

    using S = SeasonAndTime::Season;
    using T = SeasonAndTime::TimeOfDay;
    const int winterNight = addBug({S::Winter}, {T::Night});
    LootTimeWeatherMaster master;
    master.populateTable({winterNight}, *inventory);
    // Month 3 is winter and hour 22 comes after 18, so the winter night table is used. It holds
    // one bug, which makes the draw certain.
    EXPECT_EQ(master.getInventoryItem(3, 22, 18), winterNight);
    EXPECT_EQ(master.getInventoryItem(1, 22, 18), -1) << "nothing on summer nights";
}

TEST_F(ItemsTest, CropPricesFromTheSeed) {
    CropFacts crop;
    crop.needsTilledSoil = true;
    crop.stages = 4;
    crop.harvestSpots = 2;
    crop.seasons = {true, false, false, false};
    // 6.5 is a tie and goes to the even number, 6 and not 7.
    EXPECT_EQ(CropPricing::harvestValue(crop, 10), 6) << "rnd(6.5)";
    crop.seasons = {true, true, true, true};
    // Growing in all four seasons divides the price by 2.5: 6 / 2.5 is 2.4, which rounds to 2.
    EXPECT_EQ(CropPricing::harvestValue(crop, 10), 2) << "all year: rnd(6 / 2.5)";
    crop.diesOnHarvest = true;
    crop.stages = 5;
    crop.harvestSpots = 1;
    crop.seasons = {true, false, true, false};
    // 5 / 2.3 + 1.85 is about 4.02 and is rounded to 4 before the seed price comes in, so the
    // result is 4 x 10 = 40.
    EXPECT_EQ(CropPricing::harvestValue(crop, 10), 40) << "rnd(rnd(5 / 2.3 + 1.85) x 10 / 1)";
    crop.spreads = true;
    crop.stages = 4;
    crop.spreadStages = 3;
    // Four stages alone would give 4 / 2.3 + 1.85, about 3.59, rounded to 4 and so 40. The 50
    // shows that spreading raises the price.
    EXPECT_EQ(CropPricing::harvestValue(crop, 10), 50);
    // No harvest spots: nothing to divide among, so the authored price stands.
    crop.spreads = false;
    crop.harvestSpots = 0;
    EXPECT_EQ(CropPricing::harvestValue(crop, 10), std::nullopt);
    crop.diesOnHarvest = false;
    EXPECT_EQ(CropPricing::harvestValue(crop, 10), std::nullopt);
    // Harvest spots are back, so the missing tilled soil is now the only reason that no price is
    // worked out.
    crop.needsTilledSoil = false;
    crop.harvestSpots = 2;
    EXPECT_EQ(CropPricing::harvestValue(crop, 10), std::nullopt);
}

TEST_F(ItemsTest, GrowingDescription) {
    CropFacts crop;
    crop.needsTilledSoil = true;
    crop.stages = 4;
    crop.harvestSpots = 2;
    // A harvest sets the plant back two stages, and at one stage a day that reads as "every 2
    // days".
    crop.takeOrAddFromStateOnHarvest = -2;
    crop.seasons = {true, false, false, true};
    const std::string text = CropPricing::describe(crop, "Tomato", false);
    EXPECT_NE(text.find("These grow during"), std::string::npos);
    EXPECT_NE(text.find("Summer</color> & "), std::string::npos);
    EXPECT_NE(text.find("Tomatoes"), std::string::npos);
    EXPECT_NE(text.find("They grow over 4 days. They produce 2 "), std::string::npos);
    EXPECT_NE(text.find("every 2 days."), std::string::npos);
    // The number of harvest spots decides between singular and plural: two gave "Tomatoes", one
    // gives "Tomato".
    crop.harvestSpots = 1;
    EXPECT_NE(CropPricing::describe(crop, "Tomato", false).find("Tomato</color>"), std::string::npos);
    EXPECT_EQ(CropPricing::describe(crop, "Tomato", true), "") << "food says nothing of growing";
    crop.harvestSpots = 0;
    EXPECT_NE(CropPricing::describe(crop, "", false).find("???"), std::string::npos);
    crop.buried = true;
    EXPECT_EQ(CropPricing::describe(crop, "", false),
              "You'll have to bury it in the ground. After that, it will grow over 4 days.");
    EXPECT_EQ(inventory->getExtraDetails(id("stone")), "");
}

} // namespace
} // namespace fm::test
