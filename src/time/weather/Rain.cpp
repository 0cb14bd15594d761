// Rain: drops and a steady patter that fade in and out over ten seconds, muffled indoors and gone in
// the mine; rain that ends in the morning or early afternoon may leave a rainbow.
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/particles/Effects.h"
#include "engine/particles/ParticleSystem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherEffects.h"
#include "time/weather/WeatherManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
float globalVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1; }
} // namespace

ParticleSystem& Rain::drops() { return Effects::shared("rain"); }
ParticleSystem& Rain::farDrops() { return Effects::shared("rain_far"); }

// The fade factor starts at zero so that the patter is silent until fadeIn raises it.
void Rain::SetUp(WeatherManager& owner) {
    WeatherBase::SetUp(owner);
    rainVolumeFadeMultiplier = 0;
}

void Rain::SetActive(bool active) {
    WeatherBase::SetActive(active);
    UpdateRain();
}

void Rain::Show() {
    if (WorldManager* world = WorldManager::instance()) world->WetTilledTilesWhenRainStarts();
    weatherMgr->startRoutine(fadeIn(), "rainFade");
}

// Only starts the fade; the drops and the sound are stopped at the end of fadeOut, once the rates
// have reached zero.
void Rain::Hide() { weatherMgr->startRoutine(fadeOut(), "rainFade"); }

void Rain::recomputeVolume() {
    // Three factors multiply: the level for indoors or outdoors, the player's global volume and
    // the fade. Outdoors at full global volume, halfway through a fade, that is 0.6 * 1 * 0.5 =
    // 0.3.
    if (rainSoundSource) rainSoundSource->volume = desiredRainVolume * globalVolume() * rainVolumeFadeMultiplier;
}

// Brings sound and drops in line with where the player is now. It can be called again at any time
// while the rain is active: the patter is started only if it is not already playing.
void Rain::UpdateRain() {
    if (!IsActive()) return;
    if (weatherclock::underground()) {
        DisableRain();
        return;
    }
    const bool inside = weatherMgr->IsMyPlayerInside;
    if (rainSoundSource) {
        rainSoundSource->setEnabled(true);
        rainSoundSource->pitch = inside ? 0.5f : 1.0f;
        if (!rainSoundSource->isPlaying()) rainSoundSource->play();
    }
    desiredRainVolume = inside ? 0.25f : 0.6f;
    recomputeVolume();
    particlesShown = !inside;
    drops().visible = farDrops().visible = particlesShown;
    if (particlesShown) {
        drops().play();
        farDrops().play();
    }
}

void Rain::DisableRain() {
    // Indoors the drops are hidden while the patter still plays, so both must be off before there
    // is nothing to do.
    if (!particlesShown && !(rainSoundSource && rainSoundSource->isPlaying())) return;
    particlesShown = false;
    drops().stop();
    farDrops().stop();
    drops().visible = farDrops().visible = false;
    if (rainSoundSource) rainSoundSource->stop();
}

void Rain::follow(vec3 camera) {
    if (!particlesShown) return;
    drops().object().setPosition(camera + vec3(0, 15, 0));
    farDrops().object().setPosition(camera + vec3(0, 18, 0));
}

Routine Rain::fadeIn() {
    const int startHour = weatherclock::hour();
    ParticleSystem& near = drops();
    ParticleSystem& far = farDrops();
    near.settings().rate = 0;
    // A change of hour ends the fade early, and the lines after the loop then set the full values,
    // so a skip in time cannot leave the rain half faded.
    for (float timer = 0; timer < 10 && weatherclock::hour() == startHour;) {
        timer += Time::delta();
        const float t = std::clamp(timer / 10, 0.0f, 1.0f);
        near.settings().rate = rate_ = collidingRate * t;
        far.settings().rate = farRate_ = farRate * t;
        rainVolumeFadeMultiplier = t;
        recomputeVolume();
        co_await nextFrame();
    }
    near.settings().rate = rate_ = collidingRate;
    far.settings().rate = farRate_ = farRate;
    rainVolumeFadeMultiplier = 1;
    recomputeVolume();
}

Routine Rain::fadeOut() {
    const int startHour = weatherclock::hour();
    // Starting from the current rates lets rain that was still fading in thin out from the density
    // it had reached, without a jump.
    const float nearStart = rate_, farStart = farRate_;
    ParticleSystem& near = drops();
    ParticleSystem& far = farDrops();
    float timer = 0;
    while (timer < 10 && weatherclock::hour() == startHour) {
        timer += Time::delta();
        const float t = std::clamp(timer / 10, 0.0f, 1.0f);
        near.settings().rate = rate_ = math::lerp(nearStart, 0.0f, t);
        far.settings().rate = farRate_ = math::lerp(farStart, 0.0f, t);
        rainVolumeFadeMultiplier = 1 - t;
        recomputeVolume();
        co_await nextFrame();
    }
    near.settings().rate = far.settings().rate = rate_ = farRate_ = 0;
    rainVolumeFadeMultiplier = 0;
    recomputeVolume();
    // Holds back the rainbow after the rain is gone. The timer stands at about 10 and runs down at
    // double speed, so the wait is about 5 seconds; a change of hour cuts it short.
    while (timer > 0 && weatherclock::hour() == startHour) {
        timer -= 2 * Time::delta();
        co_await nextFrame();
    }
    const int hour = weatherclock::hour();
    Rainbow& rainbow = weatherMgr->rainbow;
    if (hour == 0 || hour > 13) {
        rainbow.switchOff();
    } else if (!weatherMgr->IsRaining() && !weatherMgr->IsFoggy()) {
        // Every peer agrees on the rainbow: the draw is seeded from the shared seed and the date, which
        // every peer holds (tomorrow's seed stays on the host).
        const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
        const WorldManager* world = WorldManager::instance();
        // Day 3, week 2, month 1, year 1 gives 3 + 14 + 28 + 112 = 157. The product with the seed
        // is taken unsigned so that a large one wraps with a defined result.
        const std::uint32_t date =
            world ? static_cast<std::uint32_t>(world->day + 7 * world->week + 28 * world->month + 112 * world->year)
                  : 1;
        const std::int32_t seed =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(sharer ? sharer->mineSeed.get() : 0) * date);
        Random::seed(seed);
        // The upper bound is exclusive, so draws 0 to 50 show a rainbow: 51 chances in 100.
        if (Random::range(0, 100) > 50) {
            rainbow.switchOff();
        } else {
            Random::seed(seed);
            rainbow.yaw = Random::range(0.0f, 360.0f);
            rainbow.switchOn();
            weatherMgr->startRoutine(rainbow.show(), "rainbow");
        }
    }
    // The rain may have been switched on again during the waits above, and then its drops and
    // sound must keep running.
    if (!IsActive()) DisableRain();
}

void Rainbow::switchOn() { on = true; }

// Clearing the flag also ends whichever fade loop of show() is running.
void Rainbow::switchOff() {
    on = false;
    alpha = 0;
}

// Needs switchOn() first, since both fade loops stop as soon as the flag is off. The alpha climbs
// to 0.45 over 10 seconds, holds for 240 and falls back over 20.
Routine Rainbow::show() {
    const int hour = weatherclock::hour();
    if (hour > 17 || hour == 0) {
        SetDefaultColour();
        switchOff();
        co_return;
    }
    for (float timer = 0; timer < 1 && on;) {
        timer += Time::delta() / 10;
        alpha = 0.45f * std::clamp(timer, 0.0f, 1.0f);
        co_await nextFrame();
    }
    // The hold does not watch the flag; a rainbow switched off meanwhile skips the fall, as its
    // alpha is already 0.
    co_await seconds(240);
    for (float timer = 0; timer < 1 && on;) {
        timer += Time::delta() / 20;
        alpha = 0.45f - 0.45f * std::clamp(timer, 0.0f, 1.0f);
        co_await nextFrame();
    }
    switchOff();
}

} // namespace fm
