// The switch every effect shares, and the three small effects: cloud cover, heat and shooting stars.
#include "time/weather/WeatherEffects.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/particles/Effects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Environment.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherManager.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {

// Only stores the owner and clears the flag; neither Show nor Hide runs here. It must come before
// the first SetActive, because the effects reach the manager through weatherMgr.
void WeatherBase::SetUp(WeatherManager& owner) {
    weatherMgr = &owner;
    active_ = false;
}

void WeatherBase::SetActive(bool active) {
    if (!active_ && active)
        Show();
    else if (active_ && !active)
        Hide();
    // Stored last, so while Show or Hide runs, IsActive still gives the old answer.
    active_ = active;
}

namespace {
// Does nothing until both the camera and the chunk loader exist, so an overcast change that early
// leaves the fog as it is.
void refreshCameraFog() {
    CameraController* camera = CameraController::control;
    ChunkLoader* loader = ChunkLoader::instance();
    if (camera && loader) camera->updateDepthOfFieldAndFog(loader->getChunkDistance());
}

float globalVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1; }
} // namespace

void Overcast::Show() { refreshCameraFog(); }
void Overcast::Hide() { refreshCameraFog(); }

void HeatWave::Show() { weatherMgr->startRoutine(fade(1), "heatFade"); }

void HeatWave::Hide() {
    Effects::shared("heat_shimmer").stop();
    weatherMgr->startRoutine(fade(0), "heatFade");
}

Routine HeatWave::fade(float to) {
    const int startHour = weatherclock::hour();
    // Starts from the present amount rather than 0 or 1, so a fade that begins part way does not
    // jump.
    const float from = amount;
    if (to > 0) Effects::shared("heat_shimmer").play();
    // The clamp ends the blend after one second: going from 0 to 1, a timer of 0.25 gives 0.25,
    // and anything from 1 up gives 1. The loop then holds that value until ten seconds pass or the
    // hour changes. A change of hour within the first second cuts the blend short, and the line
    // after the loop sets the target exactly.
    for (float timer = 0; timer < 10 && weatherclock::hour() == startHour; timer += Time::delta()) {
        amount = math::lerp(from, to, std::clamp(timer, 0.0f, 1.0f));
        co_await nextFrame();
    }
    amount = to;
}

void MeteorShower::Show() {
    Effects::shared("shooting_stars").visible = true;
    weatherMgr->startRoutine(shootingStars(), "shootingStars");
    weatherMgr->startRoutine(dropRoutine(), "meteorDrop");
}

// Only hides the particles; the star routine ends by itself once it finds IsActive false.
void MeteorShower::Hide() { Effects::shared("shooting_stars").visible = false; }

Routine MeteorShower::shootingStars() {
    float next = Random::range(0.2f, 4.0f);
    while (IsActive()) {
        const int h = weatherclock::hour();
        // With sunset at 18 this holds from 19 to 23 and through hour 0. Outside those hours the
        // countdown stands still.
        if (h >= weatherclock::sunset() + 1 || h == 0) {
            ParticleSystem& stars = Effects::shared("shooting_stars");
            if (CameraController* rig = CameraController::control)
                stars.object().setPosition(rig->object().position() + vec3(0, 60, 40));
            if (next > 0) {
                next -= Time::delta();
                // Between bursts, each frame has one chance in 250 of a single silent star.
                if (Random::range(0, 250) == 2) stars.emit(1);
            } else {
                next = Random::range(0.2f, 4.0f);
                // A burst of two to four stars with a sound, after which a new wait of 0.2 to 4
                // seconds runs.
                stars.emit(Random::range(2, 5));
                Audio::play(Audio::clip("sounds/shooting_star.json"), 0.5f * globalVolume());
            }
        }
        co_await nextFrame();
    }
    log::info("Exiting shooting stars routine");
}

} // namespace fm
