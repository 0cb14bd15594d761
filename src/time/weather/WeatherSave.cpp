/*
 * Carries today's and tomorrow's patterns between the shared lists and the host's save record.
 * Registration ties SaveWeather and LoadWeather to the record, and afterHostLoad then rolls new
 * days if no load took place. A file-level flag tells that last step whether a load ran.
 */
#include "time/weather/WeatherSave.h"

#include "engine/net/SyncList.h"
#include "save/SaveRecordRegistry.h"
#include "time/weather/WeatherManager.h"

namespace fm {

namespace {
bool loadedThisStart = false;
}

void WeatherSave::SaveWeather() {
    const SyncList<WeatherData>* today = WeatherManager::todaysWeather();
    const SyncList<WeatherData>* tomorrow = WeatherManager::tomorrowsWeather();
    for (int i = 0; i < WeatherManager::slotsPerDay; ++i) {
        // A slot the list lacks leaves the record's own entry as it was.
        if (today && i < today->size()) todaysWeather[static_cast<std::size_t>(i)] = (*today)[i];
        if (tomorrow && i < tomorrow->size()) tomorrowsWeather[static_cast<std::size_t>(i)] = (*tomorrow)[i];
    }
}

void WeatherSave::LoadWeather() const {
    SyncList<WeatherData>* today = WeatherManager::todaysWeather();
    SyncList<WeatherData>* tomorrow = WeatherManager::tomorrowsWeather();
    WeatherManager* weather = WeatherManager::Instance;
    if (!today || !tomorrow || !weather) return;
    // Set only once the lists and the manager are known to exist; after an early return it stays
    // false, and afterHostLoad rolls the days instead.
    loadedThisStart = true;
    today->clear();
    tomorrow->clear();
    for (const WeatherData& w : todaysWeather) today->add(w);
    for (const WeatherData& w : tomorrowsWeather) tomorrow->add(w);
    if (today->size() != WeatherManager::slotsPerDay || tomorrow->size() != WeatherManager::slotsPerDay) {
        // A damaged record: start the days afresh rather than apply a partial list.
        today->clear();
        // Emptying tomorrow makes CreateNewWeatherPatterns roll both days rather than move a
        // damaged forecast up to today.
        tomorrow->clear();
        weather->CreateNewWeatherPatterns();
    }
}

void WeatherSave::registerRecord() {
    SaveRecordRegistry::add<WeatherSave>(
        "weather", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](WeatherSave& record) { record.SaveWeather(); }, [](const WeatherSave& record) { record.LoadWeather(); });
}

void WeatherSave::afterHostLoad() {
    const bool loaded = loadedThisStart;
    // Reset at once, so the next start in the same process does not inherit this answer.
    loadedThisStart = false;
    const SyncList<WeatherData>* today = WeatherManager::todaysWeather();
    if (WeatherManager* weather = WeatherManager::Instance; weather && (!loaded || !today || today->size() == 0))
        weather->CreateNewWeatherPatterns();
}

} // namespace fm
