/*
 * Reads the wind from the weather manager, and reports calm while none exists.
 */
#include "vehicles/toys/ToyWeather.h"

#include "time/weather/WeatherManager.h"

namespace fm::toys {

bool windBlows() { return WeatherManager::Instance && WeatherManager::Instance->windMgr.IsActive(); }

} // namespace fm::toys
