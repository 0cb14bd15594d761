#pragma once
// WeatherSave: the host's record of today's patterns and tomorrow's forecast, saved under "weather".
#include "engine/core/Fields.h"
#include "multiplayer/records/WeatherData.h"

#include <vector>

namespace fm {

struct WeatherSave {
    std::vector<WeatherData> todaysWeather = std::vector<WeatherData>(3);
    std::vector<WeatherData> tomorrowsWeather = std::vector<WeatherData>(3);
    FIELDS(todaysWeather, tomorrowsWeather)

    void SaveWeather();
    void LoadWeather() const;
    static void registerRecord();
    /// The end of the host's start: a world whose save held no weather rolls a fresh day now.
    static void afterHostLoad();
};

} // namespace fm
