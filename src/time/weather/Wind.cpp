// Wind: while a windy pattern is in force the wind blows in gusts that swell toward full strength,
// hold a few seconds, die down and swell again. The gust drives the drift of the wind streaks and the
// rain, the sway of plants and trees, and the gust sound. Gusts are each peer's own.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/particles/Effects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Environment.h"
#include "presentation/audio/SoundManager.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherManager.h"

#include <algorithm>

namespace fm {

namespace {
// Full volume when there is no sound manager.
float globalVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1; }
ParticleSystem& streaks() { return Effects::shared("wind_streaks"); }

// Sway of the plants: calm, windy, and how much a gust adds.
constexpr float kCalmStrength = 1, kCalmSpeed = 1.6f;
// The windy strength is the floor on which SetWindSpeedToMaterials adds the gust; the windy speed
// stays constant through a gust.
constexpr float kWindyStrength = 1.6f, kWindySpeed = 2.4f;
} // namespace

// Turning the wind on restarts the gust loop. The old loop is stopped first, since two of them
// would both push CurrentWindSpeed and the sound. Turning it off only passes through the base
// class here; the sound, streaks and sway are put back by Hide.
void Wind::SetActive(bool active) {
    WeatherBase::SetActive(active);
    if (!active) return;
    weatherMgr->stopRoutines("gusts");
    ++generation_;
    weatherMgr->startRoutine(gusts(), "gusts");
    hasRoutine_ = true;
}

// Stopping the routine keeps gusts from reaching its own last line, so hasRoutine_ is cleared
// here. IsWindBlowing is left as it was: if the wind was dying down, the next start sees a speed
// of 0 and switches to swelling on its first pass.
void Wind::Hide() {
    SetMaterialsToDefault();
    SetWindDirectionToAllWindParts(0, 0);
    CurrentWindSpeed = 0;
    if (windSoundSource) windSoundSource->stop();
    weatherMgr->stopRoutines("gusts");
    hasRoutine_ = false;
    streaks().stop();
    streaks().visible = false;
    active_ = false;
}

// Hiding works at any time, but showing is refused while the wind is not active.
void Wind::SetWindParticlesShowing(bool value) {
    if (!value) {
        streaks().stop();
        streaks().visible = false;
        return;
    }
    if (!IsActive()) return;
    streaks().visible = true;
    streaks().play();
}

// Both arguments are speeds along WindDirection, and the streaks and both rain layers get the same
// sideways range. Only the streaks get a lift, at most 1.25; the rain has its upper vertical speed
// set to -12 instead.
void Wind::SetWindDirectionToAllWindParts(float min, float max) {
    auto aim = [&](ParticleSystem& s, float fall, bool lift) {
        Effect& e = s.settings();
        // A negative direction swaps the order of the two products, so they are sorted again
        // below. With x = -1, min = 8.25 and max = 19.25 the range becomes -19.25 to -8.25.
        const float x0 = WindDirection.x * min, x1 = WindDirection.x * max;
        const float z0 = WindDirection.z * min, z1 = WindDirection.z * max;
        e.velocityMin.x = std::min(x0, x1);
        e.velocityMax.x = std::max(x0, x1);
        e.velocityMin.z = std::min(z0, z1);
        e.velocityMax.z = std::max(z0, z1);
        if (lift) {
            e.velocityMin.y = 0;
            e.velocityMax.y = std::clamp(max, 0.0f, 5.0f) * 0.25f;
        } else {
            e.velocityMax.y = fall;
        }
    };
    aim(streaks(), 0, true);
    aim(Effects::shared("rain"), -12, false);
    aim(Effects::shared("rain_far"), -12, false);
    // Normalising a zero vector would give NaN, so still air uses a fixed direction that already
    // has length 1.
    Environment::current().windDirection = glm::length(vec2(WindDirection.x, WindDirection.z)) > 0
                                               ? glm::normalize(vec2(WindDirection.x, WindDirection.z))
                                               : vec2(0.8f, 0.6f);
}

// The scales are absolute, 0.6875 for the near rain and 0.6 for the far, so calling this twice
// narrows the rain no further. StopStormyWind sets both back to 1.
void Wind::StartStormyWind() {
    Effects::shared("rain").settings().shape.scale = vec3(55.0f / 80, 1, 55.0f / 80);
    Effects::shared("rain_far").settings().shape.scale = vec3(45.0f / 75, 1, 45.0f / 75);
}

void Wind::StopStormyWind() {
    Effects::shared("rain").settings().shape.scale = vec3(1);
    Effects::shared("rain_far").settings().shape.scale = vec3(1);
}

void Wind::SetMaterialsToDefault() {
    Environment& env = Environment::current();
    env.windStrength = kCalmStrength;
    env.windSpeed = kCalmSpeed;
}

void Wind::SetMaterialsToWindy() {
    Environment& env = Environment::current();
    env.windStrength = kWindyStrength;
    env.windSpeed = kWindySpeed;
}

// A gust adds up to 1.75: speed 0 gives 1.6 and speed 1 gives 3.35. The windSpeed of the
// environment is not touched, so SetMaterialsToWindy has to come first.
void Wind::SetWindSpeedToMaterials(float speed) {
    Environment::current().windStrength = kWindyStrength + speed * 1.25f * 1.4f;
}

void Wind::follow(vec3 camera) {
    if (!IsActive()) return;
    // The streaks blow in from upwind of the view.
    streaks().object().setPosition(camera + vec3(-WindDirection.x * 14, 3, -WindDirection.z * 14));
}

// One loop swells, holds and fades the gust by turns, with IsWindBlowing as the phase. Each frame
// closes delta / 5 of the remaining gap, so a rise from 0 to 0.95 takes about 15 seconds and a
// fall from there to 0.1 about 11.
Routine Wind::gusts() {
    auto indoorsOrUnder = [this] { return weatherMgr->IsMyPlayerInside || weatherclock::underground(); };
    if (windSoundSource) windSoundSource->setEnabled(true);
    // The gusts are rendered on the loading worker while the wind rises, not in the frame that plays one.
    for (const std::string& clip : windSoundClips) Audio::renderAhead(clip);
    SetMaterialsToWindy();
    CurrentWindSpeed = 0;
    if (!indoorsOrUnder()) SetWindParticlesShowing(true);
    while (IsActive()) {
        // Indoors or underground the loop parks here with the sound stopped and the sway calm.
        // CurrentWindSpeed is kept, so the gust goes on from the same strength outside.
        if (indoorsOrUnder()) {
            if (windSoundSource) windSoundSource->stop();
            SetMaterialsToDefault();
            while (IsActive() && indoorsOrUnder()) co_await nextFrame();
            SetMaterialsToWindy();
            continue;
        }
        const float a = std::clamp(Time::delta() / 5, 0.0f, 1.0f);
        if (IsWindBlowing) {
            CurrentWindSpeed += (1 - CurrentWindSpeed) * a;
            // The added 0.25 keeps some drift at the very start of a gust. At full strength the
            // range is 8.25 to 19.25.
            SetWindDirectionToAllWindParts(CurrentWindSpeed * 8 + 0.25f, CurrentWindSpeed * 19 + 0.25f);
            SetWindSpeedToMaterials(CurrentWindSpeed);
            co_await nextFrame();
            if (windSoundSource) {
                windSoundSource->volume = CurrentWindSpeed * globalVolume();
                // A gust still being rendered on the loading worker is waited for, a frame at a time.
                const auto rendered = [this] {
                    return std::ranges::all_of(windSoundClips, [](const std::string& clip) {
                        return Audio::clipInBackground(clip) != nullptr;
                    });
                };
                // A new clip starts only once the last has ended, so a gust may play several, each
                // with its own pitch.
                if (!windSoundSource->isPlaying() && rendered()) {
                    const float master = SoundManager::Instance ? SoundManager::Instance->masterPitch : 1;
                    windSoundSource->pitch = Random::range(0.95f, 1.25f) * master;
                    // The pick is used as an index, so the upper bound of the draw must be
                    // excluded.
                    const int pick = Random::range(0, static_cast<int>(windSoundClips.size()));
                    windSoundSource->setClip(&Audio::clip(windSoundClips[static_cast<std::size_t>(pick)]));
                    windSoundSource->play();
                }
            }
            // The speed nears 1 ever more slowly without arriving, so 0.95 counts as full. The
            // loop is suspended during the hold and the speed stays where it is.
            if (CurrentWindSpeed >= 0.95f) {
                co_await seconds(Random::range(6.0f, 7.0f));
                IsWindBlowing = false;
            }
        } else {
            CurrentWindSpeed += (0 - CurrentWindSpeed) * a;
            SetWindDirectionToAllWindParts(CurrentWindSpeed * 8 + 0.1f, CurrentWindSpeed * 19 + 0.1f);
            SetWindSpeedToMaterials(CurrentWindSpeed);
            if (windSoundSource) windSoundSource->volume = CurrentWindSpeed * 0.75f * globalVolume();
            // Zero is likewise only approached, so the turn back to swelling comes at 0.1.
            if (CurrentWindSpeed <= 0.1f) IsWindBlowing = true;
            co_await nextFrame();
        }
    }
    // Reached when the wind goes inactive and the loop ends by itself.
    hasRoutine_ = false;
}

} // namespace fm
