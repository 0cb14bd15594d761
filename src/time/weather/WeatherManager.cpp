/*
 * Applies the day's shared patterns to this peer's view and sound. ChangeWeather picks the slot
 * for the current hour, copies its entry into current_, and passes the flags to the effects before
 * the transition to the new look starts. The same object creates the sound sources and the flash
 * light the effects use, moves rain and wind with the camera each frame, and adjusts them when the
 * local player goes in or out. The lists belong to NetworkMapSharer, so the code that reads them
 * copes with their absence.
 */
#include "time/weather/WeatherManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherSave.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

WeatherManager* WeatherManager::Instance = nullptr;

SyncList<WeatherData>* WeatherManager::todaysWeather() {
    return NetworkMapSharer::Instance ? &NetworkMapSharer::Instance->todaysWeather : nullptr;
}

SyncList<WeatherData>* WeatherManager::tomorrowsWeather() {
    return NetworkMapSharer::Instance ? &NetworkMapSharer::Instance->tomorrowsWeather : nullptr;
}

namespace {

// The source starts at volume 0, so it stays silent until something raises it.
AudioSource* childSound(Object& parent, const char* name, bool loop) {
    Object* o = parent.scene()->create(name);
    o->setParent(&parent, false);
    auto* s = o->add<AudioSource>();
    s->loop = loop;
    s->volume = 0;
    return s;
}

} // namespace

void WeatherManager::onCreate() {
    Instance = this;
    // Effects get their owner here, before onStart gives them their sounds and light, so SetUp
    // must not count on those pointers.
    for (WeatherBase* effect : std::initializer_list<WeatherBase*>{&windMgr, &stormMgr, &overcastMgr, &rainMgr, &fogMgr,
                                                                   &heatWaveMgr, &meteorShowerMgr})
        effect->SetUp(*this);
    WeatherSave::registerRecord();
}

void WeatherManager::onStart() {
    rainMgr.rainSoundSource = childSound(object(), "Rain sound", true);
    rainMgr.rainSoundSource->clipAddress = "sounds/rain_loop.json";
    stormMgr.stormSoundSource = childSound(object(), "Storm sound", false);
    windMgr.windSoundSource = childSound(object(), "Wind sound", false);
    // The lightning flash: a cold light from above that outshines the moon while it lasts.
    Object* flash = object().scene()->create("Lightning flash");
    flash->setParent(&object(), false);
    flash->setEulerAngles({70, 20, 0});
    stormMgr.weatherLight = flash->add<Light>();
    stormMgr.weatherLight->kind = LightKind::Moon;
    stormMgr.weatherLight->colour = {0.78f, 0.84f, 1.0f};
    stormMgr.weatherLight->intensity = 0;
    stormMgr.weatherLight->shadows = false;
    // Starts dark and disabled, so it adds nothing to the scene until a strike turns it on.
    stormMgr.weatherLight->setEnabled(false);
}

void WeatherManager::onFrame() {
    vec3 eye{0};
    if (Camera* camera = Camera::main()) eye = camera->object().position();
    // The camera rig wins over the plain camera when both exist; with neither, the effects gather
    // around the origin.
    if (CameraController* rig = CameraController::control) eye = rig->object().position();
    rainMgr.follow(eye);
    windMgr.follow(eye);
}

void WeatherManager::onDestroy() {
    // Clears the pointer only if it is still ours, so destroying an older manager does not unhook
    // a newer one.
    if (Instance == this) Instance = nullptr;
    windMgr.SetMaterialsToDefault();
}

int WeatherManager::GetDayOfTimeWeatherIndex() {
    const int h = weatherclock::hour();
    // Hour 0 ends the evening; the small hours before 07:00 already count as the morning.
    if (h == 0) return slotsPerDay - 1;
    // Counts the patterns already begun. At 13 the starts at 7 and 12 have passed, so begun is 2
    // and the slot is 1. At 3 none has, and the clamp turns -1 into slot 0.
    int begun = 0;
    for (int changeHour : changeWeatherAtHours)
        if (h >= changeHour) ++begun;
    return std::clamp(begun - 1, 0, slotsPerDay - 1);
}

bool WeatherManager::CheckIfCurrentHourShouldTriggerWeatherChange(int hour) {
    for (int changeHour : changeWeatherAtHours)
        if (hour == changeHour) return true;
    return false;
}

// With no list, an empty one, or one too short for the current slot, it returns before touching
// anything, and the previous weather stays in force.
void WeatherManager::ChangeWeather() {
    const SyncList<WeatherData>* today = todaysWeather();
    if (!today || today->size() == 0) return;
    const int slot = GetDayOfTimeWeatherIndex();
    if (slot >= today->size()) return;
    // This is a copy, so a later change to the shared list shows only after ChangeWeather runs
    // again.
    current_ = (*today)[slot];
    hasCurrent_ = true;
    // The direction is set before the effects are switched, so a wind that starts now already has
    // the new one.
    UpdateWindDirection();
    UpdateWeatherSystems();
    TransitionBetweenWeatherEvents();
    UpdatePhotoFog();
    UpdateSkyBoxColor();
}

bool WeatherManager::IsItRainingToday() {
    const SyncList<WeatherData>* today = todaysWeather();
    if (!today) return false;
    for (int i = 0; i < today->size(); ++i)
        if ((*today)[i].isRainy) return true;
    return false;
}

void WeatherManager::UpdateWindDirection() {
    // Until a pattern has been applied, current_ holds only defaults, which must not reach the
    // effects.
    if (!hasCurrent_) return;
    windMgr.WindDirection = vec3(float(current_.windDirection.x), 0, float(current_.windDirection.z));
}

void WeatherManager::UpdateWeatherSystems() {
    if (!hasCurrent_) return;
    fogMgr.SetActive(current_.isFoggy);
    rainMgr.SetActive(current_.isRainy);
    overcastMgr.SetActive(current_.isOvercast);
    stormMgr.SetActive(current_.isStormy);
    windMgr.SetActive(current_.isWindy);
    heatWaveMgr.SetActive(current_.isHeatWave);
    meteorShowerMgr.SetActive(current_.isMeteorShower);
}

// Switches the effects off but keeps current_, so CurrentWeather still reports the pattern and
// UpdateWeatherSystems can bring it back.
void WeatherManager::StopWeather() {
    fogMgr.SetActive(false);
    overcastMgr.SetActive(false);
    rainMgr.SetActive(false);
    stormMgr.SetActive(false);
    windMgr.SetActive(false);
    heatWaveMgr.SetActive(false);
    meteorShowerMgr.SetActive(false);
}

void WeatherManager::UpdatePhotoFog() {
    // The photo camera draws through the same environment as the view, so its fog follows the view's.
}

void WeatherManager::ChangeToInsideEnvironment(int, bool) {
    // Set before UpdateRain, so the rain is worked out for the new place.
    IsMyPlayerInside = true;
    rainMgr.UpdateRain();
    windMgr.SetWindParticlesShowing(false);
    if (stormMgr.IsActive()) stormMgr.AdjustSoundVolumeToInsideEnvironments();
}

void WeatherManager::ChangeToOutsideEnvironment() {
    IsMyPlayerInside = false;
    rainMgr.UpdateRain();
    // Without a RealWorldTimeLight the player counts as above ground. Underground, the wind
    // streaks stay hidden, though rain and storm sound are still updated.
    const bool underground = RealWorldTimeLight::time && RealWorldTimeLight::time->underGround;
    if (!underground) {
        windMgr.SetWindParticlesShowing(true);
        if (windMgr.IsActive()) windMgr.SetMaterialsToWindy();
    }
    if (stormMgr.IsActive()) stormMgr.AdjustSoundVolumeToOutsideEnvironments();
}

void WeatherManager::CheckIfHasAlreadyRainedTodayAndWaterCropsOnLevelChange() {
    // Rain counts for the ground when its pattern has begun by now: rain that fell while the players
    // were away wets it, rain still to come does not (it wets the ground when it starts).
    const SyncList<WeatherData>* today = todaysWeather();
    WorldManager* world = WorldManager::instance();
    if (!today || !world) return;
    const int hour = weatherclock::hour();
    // Midnight becomes 24 so that it lies after all three start hours; as 0 it would come before 7
    // and the day's rain would be missed.
    const int h = hour == 0 ? 24 : hour;
    for (int i = 0; i < slotsPerDay && i < today->size(); ++i) {
        // Start hours ascend, so the first one still ahead ends the search. At 13 the slots from 7
        // and 12 are checked and the one from 18 is not.
        if (changeWeatherAtHours[static_cast<std::size_t>(i)] > h) break;
        if ((*today)[i].isRainy) {
            world->WetTilledTilesWhenRainStarts();
            // One rainy pattern is enough; the ground is wetted once however many there were.
            return;
        }
    }
}

REGISTER_BEHAVIOUR(WeatherManager)

} // namespace fm
