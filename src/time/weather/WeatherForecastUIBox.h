#pragma once
// WeatherForecastUIBox: one day of the forecast page, today's or tomorrow's. A row of three pictures
// (morning, afternoon, evening) shows the sky of each pattern, and under each a second picture shows
// whether the wind blows. It fills itself from the shared lists whenever it is shown, so it always
// tells the weather the host rolled.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class UiImage;
struct WeatherData;

class WeatherForecastUIBox : public Behaviour {
public:
    enum class ForecastDay { Today = 0, Tomorrow = 1 };
    ForecastDay showingForcast = ForecastDay::Tomorrow;
    std::string sunnySprite = "ui/forecast/sunny.svg", rainingSprite = "ui/forecast/rain.svg",
                stormingSprite = "ui/forecast/storm.svg", overcastSprite = "ui/forecast/overcast.svg",
                noWindSprite = "ui/forecast/calm.svg", windySprite = "ui/forecast/windy.svg",
                foggySprite = "ui/forecast/fog.svg", heatWaveSprite = "ui/forecast/heat.svg",
                meteorShowerSprite = "ui/forecast/meteor.svg";
    /// One picture per pattern of the day, and its wind picture.
    std::vector<Ref<UiImage>> timeOfDay, timeOfDayWind;
    FIELDS(showingForcast, sunnySprite, rainingSprite, stormingSprite, overcastSprite, noWindSprite, windySprite,
           foggySprite, heatWaveSprite, meteorShowerSprite, timeOfDay, timeOfDayWind)

    /// Sets every picture from the day's list; a slot the list does not hold shows nothing.
    void fillForecastUI();
    /// The sky's picture for a pattern: under cloud, storm before rain before fog before plain cloud;
    /// under a clear sky, heat before fog before shooting stars before sun.
    const std::string& spriteFor(const WeatherData& w) const;

    void onEnable() override;
};

} // namespace fm
