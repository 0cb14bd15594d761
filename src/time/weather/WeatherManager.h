#pragma once
// WeatherManager: the island's weather on every peer. The host decides each day's three patterns (from
// 07:00, 12:00 and 18:00) one day ahead, from a table of chances per month, and shares today's and
// tomorrow's patterns through the world-sharing object's two lists. Every peer applies the pattern of
// the current hour to its own view through the seven effects below, then blends the light toward it.
#include "engine/scene/Behaviour.h"
#include "multiplayer/records/WeatherData.h"
#include "time/weather/WeatherEffects.h"

#include <array>
#include <string>
#include <vector>

namespace fm {

template <class T> class SyncList;

/// The chances, in percent, of each kind of weather in one month; a draw of 0..99 below a chance wins.
struct WeatherPattern {
    std::string tag;
    int chanceForStorm = 0, chanceForWind = 0, chanceForHeatWave = 0, chanceForOvercast = 0, chanceForRain = 0,
        chanceForFog = 0;
    FIELDS(tag, chanceForStorm, chanceForWind, chanceForHeatWave, chanceForOvercast, chanceForRain, chanceForFog)
};

class WeatherManager : public Behaviour {
public:
    static WeatherManager* Instance;

    /// Index month - 1: one table for each of the four months.
    std::vector<WeatherPattern> AllWeatherPatterns;
    FIELDS(AllWeatherPatterns)

    /// The hours at which the day's three patterns begin.
    static constexpr std::array<int, 3> changeWeatherAtHours{7, 12, 18};
    static constexpr int slotsPerDay = 3;

    /// The pattern in force on this peer; empty until the weather is first applied.
    const WeatherData* CurrentWeather() const { return hasCurrent_ ? &current_ : nullptr; }

    Wind windMgr;
    Storm stormMgr;
    Overcast overcastMgr;
    Rain rainMgr;
    Fog fogMgr;
    HeatWave heatWaveMgr;
    MeteorShower meteorShowerMgr;
    Rainbow rainbow;
    bool IsRunningTransition = false;
    bool IsMyPlayerInside = false;

    bool IsOvercast() const { return overcastMgr.IsActive(); }
    bool IsRaining() const { return rainMgr.IsActive(); }
    bool IsFoggy() const { return fogMgr.IsActive(); }

    // --- Days and rolls (the host).
    void CreateNewWeatherPatterns();
    void RandomizeTodaysWeatherPatterns();
    void SetTomorrowsWeatherPatternsAsTodays();
    void RandomizeTomorrowsWeatherPattern();
    std::vector<WeatherData> RandomizeNewWeatherPatternsForDay() const;
    std::vector<WeatherData> GetClearWeatherForSpecialDay() const;
    static std::array<int, 2> RandomizeWindDirection();
    static bool GetIsSpecialDayThatShouldBeSunny(int day, int week, int month);
    static bool IsFirstTwoDaysOfPlaying();
    void RpcMakeItRainTomorrow();
    /// The cup of sunshine, run by every peer on its own copy of today's patterns.
    void RpcMakeItSunnyToday();
    /// The host's cup of sunshine: today's patterns lose rain, storm, fog and overcast, and the shared list
    /// carries each changed entry to every peer.
    void makeItSunnyTodayForEveryone();
    /// Every peer, once today's replaced patterns are in: the weather and the light follow them.
    static void applyReplacedToday();

    // --- Applying (every peer).
    static int GetDayOfTimeWeatherIndex();
    static bool CheckIfCurrentHourShouldTriggerWeatherChange(int hour);
    void ChangeWeather();
    static bool IsItRainingToday();
    void CheckIfHasAlreadyRainedTodayAndWaterCropsOnLevelChange();
    void UpdateWindDirection();
    void UpdateWeatherSystems();
    void StopWeather();
    void TransitionBetweenWeatherEvents();
    void UpdatePhotoFog();
    void UpdateSkyBoxColor();
    /// The local player went indoors (a house, a shop) or came out again.
    void ChangeToInsideEnvironment(int music, bool noMusic);
    void ChangeToOutsideEnvironment();

    // --- Words.
    std::string GetWeatherDescription(const WeatherData& w) const;
    std::string GetCurrentWeatherDescription() const;
    std::string GetDescriptionOfTomorrowsWeatherPredictions() const;
    int GetCurrentTemperature() const;

    /// Today's and tomorrow's lists of the world-sharing object, or null before it exists.
    static SyncList<WeatherData>* todaysWeather();
    static SyncList<WeatherData>* tomorrowsWeather();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    Routine transitionRoutine();
    Routine FadeCloudsForOvercastChange(float lerpTo, int startingHour, float fadeTime);
    Routine BlendToDesiredSkyColour();
    const WeatherPattern& patternOfMonth(int month) const;

    WeatherData current_;
    bool hasCurrent_ = false;
};

} // namespace fm
