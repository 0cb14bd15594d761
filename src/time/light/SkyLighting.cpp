/*
 * Steers the sun each frame and writes the sky, ambient light, stars and picture grading to the
 * shared Environment. When the hour changes, onFrame restarts the lighting and window routines;
 * they leave their results in members such as the night blend, cloud colour and star strength,
 * which pushToEnvironment then mixes with the weather's amounts. The colour helpers below are the
 * steps those routines use, so weather tints and the mine's rules apply in one place. onStart has
 * to record the base temperature and saturation before the first push overwrites them, because
 * onDestroy restores them.
 */
#include "time/light/SkyLighting.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherManager.h"

#include <cmath>

namespace fm {

SkyLighting* SkyLighting::sky = nullptr;

namespace {
int hourNow() { return weatherclock::hour(); }
int minuteNow() { return weatherclock::minute(); }
bool inMine() { return weatherclock::underground(); }
int sunsetNow() { return weatherclock::sunset(); }
// The season's stretch of the afternoon, taken as one hour while no RealWorldTimeLight exists.
int extraHours() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->sunSetDif : 1; }
bool overcast() { return WeatherManager::Instance && WeatherManager::Instance->IsOvercast(); }

/// Critically damped approach of `value` to `target` with a smoothing time of one second.
float smoothDamp(float value, float target, float& velocity, float dt) {
    const float omega = 2.0f;
    const float x = omega * dt;
    // A rational approximation of exp(-x). It stays between 0 and 1 for any positive step, so a
    // long frame still settles toward the target. With dt 0 the value comes back unchanged. The
    // velocity has to persist between calls, one per smoothed value.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = value - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    return target + (change + temp) * e;
}
} // namespace

// Hours 12 to 12 + d are squeezed into the single hour 12, and later hours are moved back by d.
// With d = 1, 13:30 becomes 90 / 2 = 45 minutes past 12, about 101 degrees, and 18:00 is read as
// 17:00, 165 degrees. The factor 0.0041667 is 360 degrees over the 86400 seconds of a day.
// Midnight gives -90, since fmod keeps the sign.
float SkyLighting::sunAngleFor(int hour, int minute, int d) {
    int h = hour, m = minute;
    if (hour >= 12) {
        if (hour <= 12 + d) {
            h = 12;
            m = math::roundHalfEven(double(minute + 60 * (hour - 12)) / double(d + 1));
        } else {
            h = hour - d;
        }
    }
    return std::fmod((float(m) * 60 + float(h) * 3600) * 0.0041667f - 90, 360.0f);
}

void SkyLighting::onCreate() { sky = this; }

void SkyLighting::onDestroy() {
    // Cleared only while it still points here, so another instance that has since taken the place
    // keeps it.
    if (sky == this) sky = nullptr;
    setWindowsDay();
    // The shared environment goes back to its day values.
    Environment& env = Environment::current();
    env.skyTint = daySky;
    env.horizon = fogDayColor;
    env.fogColour = vec3(-1);
    env.ambientIntensity = dayTimeIntensity;
    env.skyAmbient = daySkyAmbient;
    env.groundAmbient = dayGroundAmbient;
    env.waterDarkness = 0;
    env.starAlpha = 0;
    env.skyThickness = 1;
    env.colourTemperature = baseTemperature_;
    env.saturation = baseSaturation_;
    env.exposure = 1;
}

void SkyLighting::onStart() {
    // Taken before anything is pushed: every later frame offsets from these two values instead of
    // from its own last result, so the shifts never add up.
    baseTemperature_ = Environment::current().colourTemperature;
    baseSaturation_ = Environment::current().saturation;
    makeWindowMaterials();
    // With several suns in the scene, the last one in the list is used.
    if (!theSun) {
        for (Light* l : Light::all())
            if (l->kind == LightKind::Sun) theSun = l;
    }
    if (!theMoon) {
        Object* moon = object().scene()->create("Moon");
        moon->setParent(&object(), false);
        Light* light = moon->add<Light>();
        light->kind = LightKind::Moon;
        light->colour = nightTimeColor;
        // Dark until the lighting pass gives it an intensity.
        light->intensity = 0;
        light->shadows = false;
        theMoon = light;
    }
    const int h = hourNow(), m = minuteNow();
    // Seeds the smoothed angle near the clock's, so the sun does not sweep up from 0 when the
    // scene starts. The afternoon stretch comes in with the next frame's target.
    desiredDegrees = SunRotationDegrees = std::fmod((float(m) * 60 + float(h) * 3600 + 60) * 0.0041667f - 90, 360.0f);
    skyTint = GetSkyDayColor();
    moveSunAndLighting();
    fadeInWindows();
    // Remembered so that the first frame does not restart the two routines just started, unless
    // the hour has moved on.
    lastHour_ = h;
    lastMinute_ = m;
}

void SkyLighting::onFrame() {
    const int h = hourNow(), m = minuteNow();
    if (h != lastHour_) {
        lastHour_ = h;
        moveSunAndLighting();
        fadeInWindows();
    }
    if (m != lastMinute_) lastMinute_ = m;
    SunRotationDegrees = sunAngleFor(h, m, extraHours());
    desiredDegrees = smoothDamp(desiredDegrees, SunRotationDegrees, angleVelocity_, Time::delta());
    if (theSun) {
        // From 23:59 to 00:00 the target falls to -90, with one extra hour from about 255. The
        // smoothed angle runs backward after it, and holding the sun at 270, the same direction as
        // -90, keeps that sweep out of sight during hour 0.
        const bool down = inMine() || h == 0;
        theSun->object().setEulerAngles(down ? vec3(270, -135, 0) : vec3(desiredDegrees, -135, 0));
    }
    if (theMoon) {
        // The moon rides opposite the sun, a little to the side, so night shadows fall softly.
        theMoon->object().setEulerAngles(vec3(55, 45, 0));
    }
    pushToEnvironment();
}

void SkyLighting::pushToEnvironment() {
    Environment& env = Environment::current();
    env.skyThickness = currentAtmosphere;
    const float night = std::clamp(nightBlend_, 0.0f, 1.0f);
    env.skyTint = math::lerp(skyTint, nightSky, night);
    env.skyAmbient = math::lerp(daySkyAmbient, nightSkyAmbient, night);
    env.groundAmbient = math::lerp(dayGroundAmbient, nightGroundAmbient, night);
    const float cover = std::clamp(cloudOvercastLerp, 0.0f, 1.0f);
    // Full cloud cover still leaves 15 percent of the stars' strength.
    env.starAlpha = starAlpha * (1 - 0.85f * cover);
    env.cloudColour = cloudColour;
    if (inMine()) {
        // Overhead is the cave's roof, looked at from any angle: its dim colour, no stars, no clouds.
        const GenerateUndergroundMap* mine = GenerateUndergroundMap::generate;
        // Comes after the day and night blends because it replaces them. Without a mine object the
        // blended ambient stays and the roof is black.
        if (mine) env.skyAmbient = env.groundAmbient = mine->ambientColourBelow();
        env.skyTint = mine ? mine->roofColourBelow() : vec3(0);
        env.starAlpha = 0;
        env.cloudColour = vec3(0);
    }
    // Grey skies flatten the colours; the night cools the picture toward blue; heat warms it.
    const float heat = WeatherManager::Instance ? WeatherManager::Instance->heatWaveMgr.amount : 0;
    const float heatShift = WeatherManager::Instance ? WeatherManager::Instance->heatWaveMgr.heatShift : 0;
    // A heat wave bleaches the day: brighter, a little washed out, darkening toward the edges of the view.
    const float glare = heat * (1 - night);
    env.saturation = baseSaturation_ - 0.28f * cover - 0.10f * glare;
    env.exposure = 1 - 0.12f * cover + 0.10f * glare;
    env.vignette = 0.35f * glare;
    env.colourTemperature = baseTemperature_ + heatShift * heat - nightCooling * night;
}

// The strength takes effect at once; the blend is kept for pushToEnvironment, which picks the
// ambient colours, sky tint and cooling from it.
void SkyLighting::setAmbient(float intensity, float nightBlend) {
    Environment::current().ambientIntensity = intensity;
    nightBlend_ = nightBlend;
}

void SkyLighting::setWaterDarkness(float darkness) {
    waterDarkness = darkness;
    // Maps the range 1 to 4 onto 0 to 1, so 2.5 gives 0.5.
    Environment::current().waterDarkness = std::clamp((darkness - 1) / 3, 0.0f, 1.0f);
}

void SkyLighting::showNightSky(bool shown) {
    if (!shown) starAlpha = 0;
}

// --- Colour helpers.

void SkyLighting::ChangeSunColor(vec3 from, vec3 to, float amount) {
    if (!theSun) return;
    // Underground the end colour is taken as it is, with no blend and no rain tint.
    if (inMine()) {
        theSun->colour = to;
        return;
    }
    vec3 c = math::lerp(from, to, math::clamp01(amount));
    // The rain tint goes over the finished blend, so at amount 1 it replaces the colour at any
    // hour.
    if (overCastTintedAmount > 0) c = math::lerp(c, rainingDif, math::clamp01(overCastTintedAmount));
    theSun->colour = c;
}

void SkyLighting::ChangeCloudColour(vec3 from, vec3 to, float amount) {
    cloudColour = math::lerp(from, to, math::clamp01(amount));
}

vec3 SkyLighting::getMorningCloudColour() const {
    return math::lerp(cloudSunRiseColor, cloudOverCastColour, math::clamp01(cloudOvercastLerp));
}
vec3 SkyLighting::getDayTimeCloudColour() const {
    return math::lerp(defaultCloudColour, cloudOverCastColour, math::clamp01(cloudOvercastLerp));
}
vec3 SkyLighting::getDayCloudColor() const { return overcast() ? vec3(0.5f, 0.5f, 0.52f) : vec3(0.62f, 0.6f, 0.6f); }
vec3 SkyLighting::getDayTimeFogColour() const {
    return fogTintAmount > 0 ? math::lerp(fogDayColor, rainFogColour, math::clamp01(fogTintAmount)) : fogDayColor;
}
vec3 SkyLighting::getMorningFogColour() const { return overcast() ? rainFogColour : fogRiseColor; }

void SkyLighting::setFogColor(vec3 set) {
    Environment& env = Environment::current();
    // While the fog is held elsewhere only its own colour is left alone; horizon and ground still
    // follow.
    if (!env.fogHeld) env.fogColour = set;
    env.horizon = set;
    env.groundColour = set * 0.7f;
}

void SkyLighting::SetAtmosphere(float value) { currentAtmosphere = value; }

vec3 SkyLighting::GetSkyDayColor() const { return overcast() ? rainSky : daySky; }

// The lighting pass does not touch skyTint, so a change of weather needs this call to show in the
// sky.
void SkyLighting::getDaySkyBox() { skyTint = GetSkyDayColor(); }

// The value is kept for later passes and applied at once only in full daylight outdoors. The dusk
// and dawn loop reads it again each frame.
void SkyLighting::setSunDayIntensity(float intensity) {
    sunsDesiredDayTimeIntensity = intensity;
    const int h = hourNow();
    if (theSun && h >= 7 && h < sunsetNow() && !IsLocalPlayerInside && !inMine()) theSun->intensity = intensity;
}

// Jumps straight to the last target angle, skipping the smoothing.
void SkyLighting::setDegreesNewDay() { desiredDegrees = SunRotationDegrees; }

void SkyLighting::ChangeLightOnPlayerChosenWeatherChange() { moveSunAndLighting(); }

void SkyLighting::moveSunAndLighting() {
    // The old pass is stopped first; otherwise two loops could write the same lights within one
    // hour.
    stopRoutine(sunAndLightRoutine);
    sunAndLightRoutine = startRoutine(lightingPass(), "sunAndLight");
}

void SkyLighting::goInside() {
    // Set before the restart, since the pass chooses its indoor branch by this flag. That branch
    // leaves the lights' enabled state alone, so the two switched off below stay off.
    IsLocalPlayerInside = true;
    moveSunAndLighting();
    if (theSun) theSun->setEnabled(false);
    if (theMoon) theMoon->setEnabled(false);
}

void SkyLighting::goOutside() {
    IsLocalPlayerInside = false;
    if (inMine()) {
        if (theSun) theSun->colour = vec3(0);
        cloudColour = vec3(0);
        setFogColor(vec3(0));
    } else {
        // Both lights come on before the restart; the pass then switches off the one the hour does
        // not need.
        if (theSun) theSun->setEnabled(true);
        if (theMoon) theMoon->setEnabled(true);
    }
    moveSunAndLighting();
}

REGISTER_BEHAVIOUR(SkyLighting)

} // namespace fm
