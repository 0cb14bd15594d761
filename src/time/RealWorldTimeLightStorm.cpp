// The weather as the host shares it: the storm's sounds and strikes, and the day's patterns applied.
#include "time/RealWorldTimeLight.h"

#include "engine/core/Fault.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherManager.h"

namespace fm {

void RealWorldTimeLight::thunderSound() {
    if (WeatherManager* weather = WeatherManager::Instance) weather->stormMgr.PlayThunderSound();
}

void RealWorldTimeLight::thunderStrike(vec2 thunderPos) {
    if (WeatherManager* weather = WeatherManager::Instance) weather->stormMgr.StrikeThunder(thunderPos);
}

void RealWorldTimeLight::reapplyWeather() {
    if (WeatherManager* weather = WeatherManager::Instance) weather->ChangeWeather();
}

void RealWorldTimeLight::setDayTint() {
    if (SkyLighting* sky = SkyLighting::sky) sky->getDaySkyBox();
}

void RealWorldTimeLight::setDegreesNewDay() {
    if (SkyLighting::sky) SkyLighting::sky->setDegreesNewDay();
}

} // namespace fm
