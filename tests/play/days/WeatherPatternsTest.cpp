// The weather's rules in the shipped scene: what a rolled day may hold, which pattern an hour belongs
// to, what the residents predict, and when rain that fell or is still to come wets the ground.
#include "engine/math/Random.h"
#include "engine/net/SyncList.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "time/weather/WeatherSave.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Boots the shipped scene for each test, sets the date, the clock's hour and the weather lists by
// hand, then calls the weather's methods and checks what they leave behind. A day is a list of
// three slots, 0 for the morning, 1 for the afternoon and 2 for the evening, and the clock's hour
// picks the slot in force. The lists and the clock are reached through statics, so a test fills
// what a call reads before making it.
struct WeatherStage {
    WeatherStage() {
        GameOptions options;
        options.scene = "scenes/main.json";
        game = std::make_unique<Game>(options);
        game->waitForScene("scenes/main.json");
        game->step(2);
        if (!Scene::current().findObjectOfType<RealWorldTimeLight>())
            RealWorldTimeLight::time = Scene::current().create("Clock")->add<RealWorldTimeLight>();
        weather = WeatherManager::Instance;
        world = WorldManager::instance();
    }
    // Replaces the whole of today in the live list and leaves tomorrow alone. An empty vector
    // leaves today with no slots at all.
    void setToday(std::vector<WeatherData> slots) {
        auto& today = *WeatherManager::todaysWeather();
        today.clear();
        for (const WeatherData& w : slots) today.add(w);
    }
    std::unique_ptr<Game> game;
    WeatherManager* weather = nullptr;
    WorldManager* world = nullptr;
};

TEST(WeatherPatterns, RolledDaysKeepTheirRules) {
    FaultWatch faults;
    WeatherStage stage;
    ASSERT_TRUE(stage.weather && stage.world);
    // Every kind of weather comes up often: a table of high chances over many rolled days.
    stage.weather->AllWeatherPatterns.assign(4, WeatherPattern{"test", 30, 50, 50, 60, 60, 60});
    // Most rules below are checked only when a flag is set, so these counts show that storms, fogs
    // and meteor showers did come up.
    int storms = 0, fogs = 0, meteors = 0;
    // Day 1 may hold no rain and a storm must be rainy, so the storms counted have to come from
    // day 3.
    for (int weekday : {1, 3}) {
        stage.world->day = weekday;
        Random::seed(weekday * 977);
        for (int n = 0; n < 400; ++n) {
            const std::vector<WeatherData> day = stage.weather->RandomizeNewWeatherPatternsForDay();
            // A failed assertion leaves the test here, before the loop reads day[0] to day[2].
            ASSERT_EQ(day.size(), 3u);
            for (int slot = 0; slot < 3; ++slot) {
                const WeatherData& w = day[static_cast<std::size_t>(slot)];
                EXPECT_FALSE(w.windDirection.x == 0 && w.windDirection.z == 0) << "the wind always blows somewhere";
                if (weekday == 1) {
                    EXPECT_FALSE(w.isRainy || w.isStormy) << "the first day of the week is dry";
                }
                if (w.isStormy) {
                    EXPECT_TRUE(w.isOvercast && w.isRainy && !w.isHeatWave && !w.isFoggy);
                }
                if (w.isFoggy) {
                    EXPECT_TRUE(slot == 0 && w.isOvercast) << "fog lies only on overcast mornings";
                }
                if (w.isMeteorShower) {
                    EXPECT_TRUE(slot == 2 && !w.isOvercast && !w.isHeatWave);
                }
                if (w.isHeatWave) {
                    EXPECT_FALSE(w.isOvercast || w.isRainy);
                }
                storms += w.isStormy;
                fogs += w.isFoggy;
                meteors += w.isMeteorShower;
            }
        }
    }
    EXPECT_GT(storms, 0);
    EXPECT_GT(fogs, 0);
    EXPECT_GT(meteors, 0);
}

TEST(WeatherPatterns, HoursFallIntoTheirPatternsAndThePredictionTellsThisMorning) {
    FaultWatch faults;
    WeatherStage stage;
    ASSERT_TRUE(stage.weather);
    // The hours stand on both sides of each change: 11 gives slot 0 and 12 slot 1, 17 gives 1 and
    // 18 gives 2. Hour 0 still belongs to slot 2, and the morning's slot starts at 1.
    const struct {
        int hour, slot;
    } hours[] = {{0, 2}, {1, 0}, {6, 0}, {7, 0}, {11, 0}, {12, 1}, {17, 1}, {18, 2}, {23, 2}};
    for (const auto& h : hours) {
        RealWorldTimeLight::time->currentHour = h.hour;
        EXPECT_EQ(WeatherManager::GetDayOfTimeWeatherIndex(), h.slot) << "hour " << h.hour;
    }

    // A new game: today rolled, tomorrow clear; then the day change makes the forecast today's weather.
    stage.world->day = stage.world->week = stage.world->month = stage.world->year = 1;
    auto& today = *WeatherManager::todaysWeather();
    auto& tomorrow = *WeatherManager::tomorrowsWeather();
    // Both lists are emptied first, so the three slots counted after the call are ones it added.
    today.clear();
    tomorrow.clear();
    stage.weather->CreateNewWeatherPatterns();
    ASSERT_EQ(today.size(), 3);
    ASSERT_EQ(tomorrow.size(), 3);
    for (const WeatherData& w : tomorrow) EXPECT_FALSE(w.isRainy || w.isOvercast) << "the second day is clear";
    WeatherData stormy;
    stormy.isStormy = stormy.isRainy = stormy.isOvercast = true;
    // A first value of -1 is described as Westernly and a second of 1 as Southern; the foggy
    // slot's {1, 0} further down gives Easternly alone.
    stormy.windDirection = {-1, 1};
    tomorrow.set(0, stormy);
    // The residents' prediction tells this morning's slot at any hour, not the forecast nor the slot in
    // force: here a foggy morning, a fine afternoon at 15:00 and a storm to come tomorrow.
    WeatherData foggy;
    foggy.isFoggy = foggy.isOvercast = true;
    foggy.windDirection = {1, 0};
    today.set(0, foggy);
    today.set(1, WeatherData{});
    RealWorldTimeLight::time->currentHour = 15;
    const std::string prediction = stage.weather->GetDescriptionOfTomorrowsWeatherPredictions();
    EXPECT_NE(prediction.find("Foggy"), std::string::npos) << prediction;
    EXPECT_NE(prediction.find(" Light Easternly  Wind."), std::string::npos) << prediction;
    EXPECT_EQ(prediction.find("Storming"), std::string::npos) << prediction;
    // The description of a slot names a diagonal wind with both words, two spaces between.
    const std::string described = stage.weather->GetWeatherDescription(stormy);
    EXPECT_NE(described.find("Storming"), std::string::npos) << described;
    EXPECT_NE(described.find(" Southern  Westernly "), std::string::npos) << described;
    // Until this call today's slot 0 holds the foggy morning and tomorrow's the storm, so the
    // storm can be told apart when it moves over.
    stage.world->day = 3;
    stage.weather->CreateNewWeatherPatterns();
    EXPECT_EQ(today[0], stormy) << "yesterday's forecast is today's weather";
}

TEST(WeatherPatterns, ReturningToTheIslandWetsTheGroundOnlyForRainThatHasBegun) {
    FaultWatch faults;
    WeatherStage stage;
    ASSERT_TRUE(stage.weather && stage.world);
    const int dry = ObjectTables::groundId("tilledDirt");
    ASSERT_GE(dry, 0);
    // The ground id serves as an index here, so a negative one has to stop the test first.
    const int wet = stage.world->tileTypes[static_cast<std::size_t>(dry)].wetVersion;
    ASSERT_GE(wet, 0);
    // Each case starts from a dry tile again, since an earlier one may have wetted it. Chunks are
    // ten tiles wide, so tile (55, 55) lies in chunk (5, 5), which is marked as changed with it.
    auto tilled = [&] {
        stage.world->tileTypeMap(55, 55) = dry;
        stage.world->chunkChangedMap(5, 5) = true;
    };
    WeatherData rainy;
    rainy.isRainy = rainy.isOvercast = true;
    const WeatherData fine;
    // The ground is wetted when a slot up to and including the one in force is rainy. At 13 that
    // means slots 0 and 1, so rain in slot 2 does not count; at 19 and at 0 the slot in force is
    // 2, so all three count.
    const struct {
        int hour;
        std::vector<WeatherData> day;
        bool wets;
    } cases[] = {
        {13, {rainy, fine, fine}, true},  // the morning's rain fell while the players were away
        {13, {fine, fine, rainy}, false}, // the evening's rain is still to come
        {19, {fine, fine, rainy}, true},  // it is raining now
        {0, {fine, rainy, fine}, true},   // after midnight the whole day has passed
        {9, {fine, fine, fine}, false},
    };
    for (const auto& c : cases) {
        tilled();
        stage.setToday(c.day);
        RealWorldTimeLight::time->currentHour = c.hour;
        stage.weather->CheckIfHasAlreadyRainedTodayAndWaterCropsOnLevelChange();
        EXPECT_EQ(stage.world->tileTypeMap(55, 55) == wet, c.wets) << "hour " << c.hour;
    }
}

TEST(WeatherPatterns, TheRecordKeepsBothDaysAndADamagedOneStartsAfresh) {
    FaultWatch faults;
    WeatherStage stage;
    ASSERT_TRUE(stage.weather);
    WeatherData windy;
    windy.isWindy = true;
    windy.windDirection = {1, -1};
    stage.setToday({windy, WeatherData{}, windy});
    auto& tomorrow = *WeatherManager::tomorrowsWeather();
    tomorrow.clear();
    for (int i = 0; i < 3; ++i) tomorrow.add(WeatherData{.isOvercast = true, .windDirection = {0, 1}});
    WeatherSave saved;
    saved.SaveWeather();
    // Both live lists are emptied after saving, so what is read after LoadWeather has to come from
    // the record.
    stage.setToday({});
    tomorrow.clear();
    saved.LoadWeather();
    ASSERT_EQ(WeatherManager::todaysWeather()->size(), 3);
    EXPECT_EQ((*WeatherManager::todaysWeather())[2], windy);
    EXPECT_TRUE(tomorrow[1].isOvercast);

    WeatherSave damaged;
    // One slot instead of three: taken over as it is, it would leave today with no afternoon or
    // evening to read.
    damaged.todaysWeather.resize(1);
    damaged.LoadWeather();
    EXPECT_EQ(WeatherManager::todaysWeather()->size(), 3) << "a short record is replaced by fresh days";
    EXPECT_EQ(tomorrow.size(), 3);
}

TEST(WeatherPatterns, TheCupOfSunshineClearsTodayAndTheRainMakerBooksRainForTomorrow) {
    FaultWatch faults;
    WeatherStage stage;
    ASSERT_TRUE(stage.weather);
    RealWorldTimeLight::time->currentHour = 10;
    WeatherData wet;
    wet.isRainy = wet.isStormy = wet.isOvercast = wet.isFoggy = wet.isWindy = true;
    stage.setToday({wet, wet, wet});
    // Frames pass between a change of the list and the question to IsRaining, so that the manager
    // can take it up. Rain has to be seen here first, or its absence later would show nothing.
    stage.game->step(2);
    ASSERT_TRUE(stage.weather->IsRaining());
    stage.weather->makeItSunnyTodayForEveryone();
    stage.game->step(2);
    for (const WeatherData& w : *WeatherManager::todaysWeather()) {
        EXPECT_FALSE(w.isRainy || w.isStormy || w.isOvercast || w.isFoggy);
        EXPECT_TRUE(w.isWindy) << "the wind stays";
    }
    EXPECT_FALSE(stage.weather->IsRaining()) << "the weather follows at once";

    WeatherData hot;
    // Rain may not be joined with either flag, so the call has to clear both as well as set rain
    // and overcast.
    hot.isHeatWave = hot.isMeteorShower = true;
    auto& tomorrow = *WeatherManager::tomorrowsWeather();
    tomorrow.clear();
    for (int i = 0; i < 3; ++i) tomorrow.add(hot);
    stage.world->day = 3; // tomorrow is an ordinary day
    stage.weather->RpcMakeItRainTomorrow();
    // Only the day was set, so the week and month are those the scene holds. If tomorrow is a
    // special day that should be sunny, no rain is expected and the slots are not checked.
    if (!WeatherManager::GetIsSpecialDayThatShouldBeSunny(RealWorldTimeLight::getTomorrowsDay(),
                                                          RealWorldTimeLight::getTomorrowsWeek(),
                                                          RealWorldTimeLight::getTomorrowsMonth())) {
        for (const WeatherData& w : tomorrow)
            EXPECT_TRUE(w.isRainy && w.isOvercast && !w.isHeatWave && !w.isMeteorShower);
    }
}

} // namespace
} // namespace fm::test
