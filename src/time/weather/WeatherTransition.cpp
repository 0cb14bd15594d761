// Blends between patterns over ten seconds: the sun's strength, the overcast and fog tints the lighting
// reads, the fog's distance, the clouds and the sky. A change of hour ends a blend at its final values.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "presentation/camera/CameraController.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherManager.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {

namespace {
// Called after foggyDayRollInDistance is written, with the chunk distance in use at that moment.
// Nothing happens until both the camera and the loader exist.
void refreshFog() {
    CameraController* camera = CameraController::control;
    ChunkLoader* loader = ChunkLoader::instance();
    if (camera && loader) camera->updateDepthOfFieldAndFog(loader->getChunkDistance());
}
} // namespace

// Returns at once; the blend runs over the following frames, under a name separate from the sky
// tint's.
void WeatherManager::TransitionBetweenWeatherEvents() { startRoutine(transitionRoutine(), "weatherTransition"); }

void WeatherManager::UpdateSkyBoxColor() { startRoutine(BlendToDesiredSkyColour(), "skyBlend"); }

// Wet weather brings the clouds in first, over three seconds, and then blends light and fog; dry
// weather blends light and fog first and lets the clouds go last. IsRunningTransition stays true
// across both parts.
Routine WeatherManager::transitionRoutine() {
    SkyLighting* sky = SkyLighting::sky;
    CameraController* camera = CameraController::control;
    if (!sky) co_return;
    IsRunningTransition = true;
    // The starting values are read once, so each frame blends from the same point. Reading them
    // again inside the loop would compound the steps and bend the even ramp.
    const float sunStart = sky->sunsDesiredDayTimeIntensity;
    const float tintStart = sky->overCastTintedAmount, fogTintStart = sky->fogTintAmount;
    const int startHour = weatherclock::hour();
    const float distanceStart = camera ? camera->foggyDayRollInDistance : 60;
    float distanceTarget = camera ? camera->normalFogDistance : 60;
    auto wet = [this] { return IsFoggy() || IsRaining(); };
    if (wet()) {
        distanceTarget = 10;
        co_await FadeCloudsForOvercastChange(1, startHour, 3);
    }
    for (float timer = 0; timer <= 10;) {
        timer += Time::delta();
        // The last step can overshoot: 9.99 + 0.02 gives 10.01, which the clamp turns into exactly
        // 1. Halfway from full wet to dry, t = 0.5 gives a sun of 0.75, an overcast tint of 0.3
        // and a fog tint of 0.5.
        const float t = std::clamp(timer / 10, 0.0f, 1.0f);
        const bool w = wet();
        sky->setSunDayIntensity(math::lerp(sunStart, w ? 0.5f : 1.0f, t));
        sky->overCastTintedAmount = math::lerp(tintStart, w ? 0.6f : 0.0f, t);
        sky->fogTintAmount = math::lerp(fogTintStart, w ? 1.0f : 0.0f, t);
        if (camera) camera->foggyDayRollInDistance = math::lerp(distanceStart, distanceTarget, t);
        refreshFog();
        // Leaving the loop here falls through to the final values below, so a change of hour skips
        // the rest of the ramp but not its end.
        if (weatherclock::hour() != startHour) break;
        co_await nextFrame();
    }
    const bool w = wet();
    sky->setSunDayIntensity(w ? 0.5f : 1.0f);
    sky->overCastTintedAmount = w ? 0.6f : 0.0f;
    sky->fogTintAmount = w ? 1.0f : 0.0f;
    if (camera) camera->foggyDayRollInDistance = distanceTarget;
    refreshFog();
    // The original startHour is handed on. If the hour has already changed, the fade breaks on its
    // first pass and sets the clouds to 0 without waiting a frame.
    if (!w) co_await FadeCloudsForOvercastChange(0, startHour, 10);
    IsRunningTransition = false;
}

// Starts from the current cloud value, so an interrupted fade carries on without a jump. The timer
// is divided by fadeTime, which must be above zero; the callers here pass 3 and 10.
Routine WeatherManager::FadeCloudsForOvercastChange(float lerpTo, int startingHour, float fadeTime) {
    SkyLighting* sky = SkyLighting::sky;
    if (!sky) co_return;
    const float start = sky->cloudOvercastLerp;
    for (float timer = 0; timer <= fadeTime;) {
        timer += Time::delta();
        sky->cloudOvercastLerp = math::lerp(start, lerpTo, std::clamp(timer / fadeTime, 0.0f, 1.0f));
        if (weatherclock::hour() != startingHour) break;
        co_await nextFrame();
    }
    sky->cloudOvercastLerp = lerpTo;
}

Routine WeatherManager::BlendToDesiredSkyColour() {
    SkyLighting* sky = SkyLighting::sky;
    if (!sky) co_return;
    const vec3 start = sky->skyTint;
    const int startHour = weatherclock::hour();
    for (float timer = 0; timer <= 10 && weatherclock::hour() == startHour;) {
        timer += Time::delta();
        // The target colour is asked for on each frame, so the blend follows it if it moves; only
        // the start is fixed.
        sky->skyTint = math::lerp(start, sky->GetSkyDayColor(), std::clamp(timer / 10, 0.0f, 1.0f));
        co_await nextFrame();
    }
    sky->skyTint = sky->GetSkyDayColor();
}

} // namespace fm
