// The day's sunset and weather as the music, the lighting and the camera ask for them.
#include "time/RealWorldTimeLight.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherManager.h"

namespace fm {

int RealWorldTimeLight::getSunSetTime() const { return sunSetTime + sunSetDif; }

bool RealWorldTimeLight::rainOn() const { return WeatherManager::Instance && WeatherManager::Instance->IsRaining(); }

bool RealWorldTimeLight::windOn() const {
    return WeatherManager::Instance && WeatherManager::Instance->windMgr.IsActive();
}

bool RealWorldTimeLight::IsLocalPlayerInside() { return SkyLighting::sky && SkyLighting::sky->IsLocalPlayerInside; }

} // namespace fm
