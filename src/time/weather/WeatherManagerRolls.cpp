// The host's rolls: each day change makes yesterday's forecast today's weather and rolls tomorrow from
// the chances of the current month. Draws come from the shared generator, one per statement.
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/net/SyncList.h"
#include "time/RealWorldTimeLight.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherManager.h"
#include "townlife/events/TownEventManager.h"
#include "townlife/wishes/WishManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {

constexpr int kFortuitousWish = 5;

// The draw is 0 to 99, so 0 percent never wins and 100 always does.
bool chance(int percent) { return Random::range(0, 100) < percent; }

struct Date {
    int day = 1, week = 1, month = 1, year = 1;
};

Date today() {
    const WorldManager* world = WorldManager::instance();
    // Without a world the date falls back to day 1, week 1, month 1, year 1.
    if (!world) return {};
    return {world->day, world->week, world->month, world->year};
}

void replaceList(SyncList<WeatherData>& list, const std::vector<WeatherData>& entries) {
    list.clear();
    for (const WeatherData& entry : entries) list.add(entry);
}

} // namespace

// Months count from 1, so month 4 reads index 3. A month without a table gets one whose chances
// are all 0; it is static because the caller receives a reference.
const WeatherPattern& WeatherManager::patternOfMonth(int month) const {
    static const WeatherPattern calm{};
    const int index = month - 1;
    if (index < 0 || index >= static_cast<int>(AllWeatherPatterns.size())) {
        log::warn("no weather table for month {}: the day is calm", month);
        return calm;
    }
    return AllWeatherPatterns[static_cast<std::size_t>(index)];
}

void WeatherManager::CreateNewWeatherPatterns() {
    SyncList<WeatherData>* tomorrow = tomorrowsWeather();
    if (!tomorrow) return;
    // An empty forecast means there is nothing to move up, so today is rolled as well. Otherwise
    // today takes over the forecast, which must happen before the new roll replaces it.
    if (tomorrow->size() == 0)
        RandomizeTodaysWeatherPatterns();
    else
        SetTomorrowsWeatherPatternsAsTodays();
    RandomizeTomorrowsWeatherPattern();
}

void WeatherManager::RandomizeTodaysWeatherPatterns() {
    if (SyncList<WeatherData>* list = todaysWeather()) replaceList(*list, RandomizeNewWeatherPatternsForDay());
}

void WeatherManager::SetTomorrowsWeatherPatternsAsTodays() {
    SyncList<WeatherData>* today = todaysWeather();
    SyncList<WeatherData>* tomorrow = tomorrowsWeather();
    if (!today || !tomorrow) return;
    for (int i = 0; i < slotsPerDay; ++i) {
        // A forecast with fewer than three entries is filled up with default patterns, so today
        // ends with at least three. Entries are overwritten in place, so a filled list is never
        // empty on the way.
        const WeatherData entry = i < tomorrow->size() ? (*tomorrow)[i] : WeatherData{};
        if (i < today->size())
            today->set(i, entry);
        else
            today->add(entry);
    }
    tomorrow->clear();
}

void WeatherManager::RandomizeTomorrowsWeatherPattern() {
    SyncList<WeatherData>* tomorrow = tomorrowsWeather();
    if (!tomorrow) return;
    const int day = RealWorldTimeLight::getTomorrowsDay();
    const int week = RealWorldTimeLight::getTomorrowsWeek();
    const int month = RealWorldTimeLight::getTomorrowsMonth();
    // Special days get only a wind direction and no weather flags; other days are rolled from the
    // chances.
    replaceList(*tomorrow, GetIsSpecialDayThatShouldBeSunny(day, week, month) ? GetClearWeatherForSpecialDay()
                                                                              : RandomizeNewWeatherPatternsForDay());
}

// Rolls each slot on its own, then settles conflicts: storm rules over cloud, and cloud over heat.
// The random draws follow a fixed order, so moving one changes what the later ones receive.
std::vector<WeatherData> WeatherManager::RandomizeNewWeatherPatternsForDay() const {
    const Date now = today();
    const WeatherPattern& table = patternOfMonth(now.month);
    std::vector<WeatherData> day;
    for (int i = 0; i < slotsPerDay; ++i) {
        const int startHour = changeWeatherAtHours[static_cast<std::size_t>(i)];
        const std::array<int, 2> wind = RandomizeWindDirection();
        WeatherData w;
        // The first day of the week is always dry.
        if (now.day != 1) w.isStormy = chance(table.chanceForStorm);
        w.isOvercast = chance(table.chanceForOvercast);
        w.isWindy = chance(table.chanceForWind);
        w.isHeatWave = chance(table.chanceForHeatWave);
        w.windDirection = {wind[0], wind[1]};
        if (w.isStormy) {
            // A storm always brings cloud and rain, whatever the cloud draw said, and drives out
            // heat. Wind keeps its own draw.
            w.isOvercast = w.isRainy = true;
            w.isHeatWave = false;
        } else if (w.isOvercast) {
            // Rain and fog are drawn only under cloud, so a rolled clear sky has neither.
            if (now.day != 1) w.isRainy = chance(table.chanceForRain);
            w.isFoggy = chance(table.chanceForFog);
            if (startHour >= 12) w.isFoggy = false; // fog lies only in the morning
            // A clear sky is the only one that can keep the heat.
            w.isHeatWave = false;
        } else if (startHour >= 18) {
            // Only a clear evening gets this draw, and shooting stars need a result of 0. Each
            // bonus lowers the draw, with 0 as the floor. Unaided, one draw in 100 succeeds. From
            // year 2 on, draws 0 to 3 do, which makes 4 in 100. With all three bonuses 10 is taken
            // off, so 0 to 10 succeed, which makes 11 in 100.
            int e = Random::range(0, 100);
            if (now.year >= 2) e = std::clamp(e - 3, 0, 100);
            if (now.month == 2 || now.month == 3) e = std::clamp(e - 3, 0, 100);
            if (WishManager::IsWishActive(kFortuitousWish)) e = std::clamp(e - 4, 0, 100);
            if (e == 0) {
                w.isMeteorShower = true;
                w.isHeatWave = false;
            }
        }
        day.push_back(w);
    }
    return day;
}

std::vector<WeatherData> WeatherManager::GetClearWeatherForSpecialDay() const {
    std::vector<WeatherData> day;
    for (int i = 0; i < slotsPerDay; ++i) {
        const std::array<int, 2> wind = RandomizeWindDirection();
        WeatherData w;
        w.windDirection = {wind[0], wind[1]};
        day.push_back(w);
    }
    return day;
}

std::array<int, 2> WeatherManager::RandomizeWindDirection() {
    int x = 0, z = 0;
    // Each axis draws -1, 0 or 1. The pair 0, 0 has no direction and is drawn again, which leaves
    // eight equally likely directions.
    while (x == 0 && z == 0) {
        x = Random::range(-1, 2);
        z = Random::range(-1, 2);
    }
    return {x, z};
}

bool WeatherManager::IsFirstTwoDaysOfPlaying() {
    const Date now = today();
    return now.day <= 2 && now.week <= 1 && now.month <= 1 && now.year < 2;
}

bool WeatherManager::GetIsSpecialDayThatShouldBeSunny(int day, int week, int month) {
    // The first test looks at the present date, not at the day passed in, so during the first two
    // days any day asked about counts as special.
    return IsFirstTwoDaysOfPlaying() || TownEventManager::checkEventDay(day, week, month);
}

void WeatherManager::RpcMakeItRainTomorrow() {
    SyncList<WeatherData>* tomorrow = tomorrowsWeather();
    if (!tomorrow) return;
    // A special day keeps its clear forecast, and the call ends without a change.
    if (GetIsSpecialDayThatShouldBeSunny(RealWorldTimeLight::getTomorrowsDay(), RealWorldTimeLight::getTomorrowsWeek(),
                                         RealWorldTimeLight::getTomorrowsMonth()))
        return;
    for (int i = 0; i < tomorrow->size(); ++i) {
        WeatherData& w = tomorrow->at(i);
        // Storm, fog and wind flags stay as rolled, so a stormy slot remains a storm. Heat and
        // shooting stars are cleared because they belong to a clear sky.
        w.isRainy = w.isOvercast = true;
        w.isHeatWave = w.isMeteorShower = false;
    }
}

void WeatherManager::RpcMakeItSunnyToday() {
    SyncList<WeatherData>* today = todaysWeather();
    if (!today) return;
    for (int i = 0; i < today->size(); ++i) {
        WeatherData& w = today->at(i);
        w.isRainy = w.isStormy = w.isFoggy = w.isOvercast = false;
    }
    // The flags must be cleared first, since ChangeWeather copies the current slot from this list.
    // The light comes last, after the new pattern is in force.
    ChangeWeather();
    if (SkyLighting* sky = SkyLighting::sky) sky->ChangeLightOnPlayerChosenWeatherChange();
}

void WeatherManager::makeItSunnyTodayForEveryone() {
    SyncList<WeatherData>* today = todaysWeather();
    if (!today) return;
    for (int i = 0; i < today->size(); ++i) {
        // Edits a copy and hands it back through set. Wind, heat and shooting stars keep their
        // flags.
        WeatherData w = (*today)[i];
        w.isRainy = w.isStormy = w.isFoggy = w.isOvercast = false;
        today->set(i, w);
    }
}

void WeatherManager::applyReplacedToday() {
    // The manager and the sky are checked separately, so either one is updated even if the other
    // does not exist.
    if (WeatherManager* weather = Instance) weather->ChangeWeather();
    if (SkyLighting* sky = SkyLighting::sky) sky->ChangeLightOnPlayerChosenWeatherChange();
}

} // namespace fm
