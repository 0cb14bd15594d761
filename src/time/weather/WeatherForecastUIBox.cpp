/*
 * Turns one day's shared weather list into rows of sky and wind pictures. Each time the box is
 * enabled it reads the list again and matches slot i of the list to picture i of each row, so it
 * keeps no weather of its own.
 */
#include "time/weather/WeatherForecastUIBox.h"

#include "engine/net/SyncList.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiImage.h"
#include "multiplayer/records/WeatherData.h"
#include "time/weather/WeatherManager.h"

namespace fm {

const std::string& WeatherForecastUIBox::spriteFor(const WeatherData& w) const {
    if (w.isOvercast) {
        // Storm is tested before rain because a rolled storm also carries the rain flag.
        if (w.isStormy) return stormingSprite;
        if (w.isRainy) return rainingSprite;
        if (w.isFoggy) return foggySprite;
        return overcastSprite;
    }
    if (w.isHeatWave) return heatWaveSprite;
    if (w.isFoggy) return foggySprite;
    if (w.isMeteorShower) return meteorShowerSprite;
    return sunnySprite;
}

void WeatherForecastUIBox::onEnable() { fillForecastUI(); }

void WeatherForecastUIBox::fillForecastUI() {
    const SyncList<WeatherData>* list =
        showingForcast == ForecastDay::Tomorrow ? WeatherManager::tomorrowsWeather() : WeatherManager::todaysWeather();
    // A missing list counts as empty, so every slot is then unknown and its pictures are switched
    // off.
    const int held = list ? list->size() : 0;
    for (std::size_t i = 0; i < timeOfDay.size(); ++i) {
        const bool known = static_cast<int>(i) < held;
        if (UiImage* sky = timeOfDay[i].get()) {
            sky->picture = known ? spriteFor((*list)[static_cast<int>(i)]) : std::string();
            sky->setEnabled(known);
        }
        // The wind row may be shorter than the sky row.
        if (i >= timeOfDayWind.size()) continue;
        if (UiImage* wind = timeOfDayWind[i].get()) {
            // Testing known first keeps the index inside the list; an unknown slot gets the calm
            // picture, but is disabled just below.
            wind->picture = known && (*list)[static_cast<int>(i)].isWindy ? windySprite : noWindSprite;
            wind->setEnabled(known);
        }
    }
}

REGISTER_BEHAVIOUR(WeatherForecastUIBox)

} // namespace fm
