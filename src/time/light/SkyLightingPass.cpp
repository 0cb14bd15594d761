// The hourly lighting pass: one run per hour (the hour's change starts the next). Dusk blends over the
// sunset hour, dawn over hour 6, minute by minute; the day hours around them warm and cool the colours.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "presentation/camera/CameraController.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherManager.h"

namespace fm {

namespace {
int hourNow() { return weatherclock::hour(); }
int minuteNow() { return weatherclock::minute(); }
float minuteFraction() { return math::clamp01(float(minuteNow()) / 60); }
bool inMine() { return weatherclock::underground(); }
int sunsetNow() { return weatherclock::sunset(); }
void setLandAmbienceMax(float v) {
    if (CameraController* rig = CameraController::control) rig->landAmbienceMax = v;
}
// The share of the remaining gap to close this frame, about one second's easing. The clamp stops a
// frame longer than a second from overshooting.
float frameBlend() { return math::clamp01(Time::delta()); }
} // namespace

// Runs until the clock leaves the hour it started in, or ends early where the light is fixed. Hour
// and sunset are read once, so each run keeps to one branch, and onFrame starts the next run when
// the hour changes.
Routine SkyLighting::lightingPass() {
    Light* sun = theSun.get();
    Light* moon = theMoon.get();
    if (IsLocalPlayerInside) {
        setAmbient(dayTimeIntensity, 0);
        reflection = 1;
        co_return;
    }
    if (inMine()) {
        // Below there is no sky: the mine's own dim light, and fog that fades to black.
        const GenerateUndergroundMap* mine = GenerateUndergroundMap::generate;
        // The night blend of 1 also keeps the heat wave's glare out of the mine.
        setAmbient(mine ? mine->ambientStrengthBelow() : 0.15f, 1);
        reflection = 0.25f;
        setFogColor(vec3(0));
        setWaterDarkness(4);
        co_return;
    }
    const int hour = hourNow();
    const int S = sunsetNow();
    // The whole dusk hour and the whole of hour 6 count as night: with sunset at 18, night starts
    // at 18:00 and ends at 07:00. The indoor and mine branches return before this, so the flag
    // waits until the player is back outdoors.
    const bool night = hour >= S || hour < 7;
    if (night != isNightTime) {
        // Stored before the event, so a listener that reads the flag sees the new state.
        isNightTime = night;
        onDayNightChange.raise();
    }
    auto sameHour = [hour] { return hourNow() == hour; };
    // Equal ends and a full amount give a plain colour that still passes through the rain tint.
    auto setSun = [this](vec3 c) { ChangeSunColor(c, c, 1); };

    if (hour == S || hour == 6) {
        const bool dusk = hour == S;
        if (moon) {
            moon->setEnabled(true);
            moon->shadows = false;
            // Dusk leaves the strength at its night value, so the night branch can turn shadows on
            // without fading them in.
            moon->shadowStrength = dusk ? 0.3f : 0;
        }
        if (sun) sun->setEnabled(true);
        setLandAmbienceMax(0);
        int lastMinute = -1;
        while (sameHour()) {
            const float f = minuteFraction();
            // At half past the dusk hour k is 0.5; at a quarter past six f is 0.25 and k is 0.75.
            const float k = dusk ? f : 1 - f; // 0 day .. 1 night
            const float dt = frameBlend();
            // Thickness and intensities ease from whatever they are now, so a pass that starts in
            // mid-hour does not jump.
            SetAtmosphere(currentAtmosphere + dt * (math::lerp(dayAtmosphere, nightAtmosphere, k) - currentAtmosphere));
            if (sun) sun->intensity = math::lerp(sun->intensity, sunsDesiredDayTimeIntensity * (1 - k), dt);
            if (moon) moon->intensity = math::lerp(moon->intensity, moonNightIntensity * k, dt);
            // Colours follow whole minutes, and the starting value of -1 makes the first frame
            // write them. The last minute reaches only 59/60 of the blend; the next hour's pass
            // sets the end values exactly.
            if (minuteNow() != lastMinute) {
                lastMinute = minuteNow();
                setAmbient(math::lerp(dayTimeIntensity, nightIntensityAmbient, k), k);
                reflection = math::lerp(1.0f, nightIntensityReflection, k);
                if (dusk) {
                    ChangeSunColor(sunRiseSetColor, nightTimeColor, f);
                    ChangeCloudColour(getMorningCloudColour(), cloudNightColor, f);
                    setFogColor(math::lerp(getMorningFogColour(), fogNightColor, f));
                } else {
                    ChangeSunColor(nightTimeColor, sunRiseSetColor, f);
                    ChangeCloudColour(cloudNightColor, getMorningCloudColour(), f);
                    setFogColor(math::lerp(fogNightColor, getMorningFogColour(), f));
                }
                starAlpha = k;
                setWaterDarkness(1 + 3 * k);
            }
            co_await nextFrame();
        }
        co_return;
    }

    // With sunset at 18 this covers 19:00 to 05:59.
    if (hour < 6 || hour > S) {
        starAlpha = 1;
        if (moon) {
            moon->setEnabled(true);
            moon->intensity = moonNightIntensity;
            moon->shadows = true;
        }
        if (sun) {
            sun->intensity = 0;
            sun->setEnabled(false);
        }
        setSun(nightTimeColor);
        cloudColour = cloudNightColor;
        SetAtmosphere(nightAtmosphere);
        setAmbient(nightIntensityAmbient, 1);
        reflection = nightIntensityReflection;
        setFogColor(fogNightColor);
        setWaterDarkness(4);
        setLandAmbienceMax(0.25f);
        // Taken when the night is entered without a dusk before it, such as a start after dark.
        // Shadows then deepen over one second, and a change of hour cuts the fade short.
        if (moon && moon->shadowStrength != 0.3f) {
            for (float t = 0; t < 1 && sameHour(); t += Time::delta()) {
                moon->shadowStrength = math::clamp01(t) * 0.3f;
                co_await nextFrame();
            }
            moon->shadowStrength = 0.3f;
        }
        // The night sound fades in over the hour after sunset and out over hour 5.
        while (sameHour() && (hour == S + 1 || hour == 5)) {
            const float f = minuteFraction();
            // With sunset at 18 the limit is 0.125 at 19:30 and 0.0625 at 05:45; between those two
            // hours it stays at 0.25.
            setLandAmbienceMax(hour == 5 ? 0.25f - 0.25f * f : 0.25f * f);
            co_await nextFrame();
        }
        co_return;
    }

    // Day: 7 <= hour < S.
    starAlpha = 0;
    if (moon) {
        moon->intensity = 0;
        moon->setEnabled(false);
    }
    if (sun) {
        sun->setEnabled(true);
        sun->intensity = sunsDesiredDayTimeIntensity;
    }
    SetAtmosphere(dayAtmosphere);
    setAmbient(dayTimeIntensity, 0);
    reflection = 1;
    setLandAmbienceMax(0.25f);
    setWaterDarkness(1);
    // The two hours before sunset share the work: with sunset at 18, sun and clouds warm up during
    // 16, then hold during 17 while the fog catches up.
    if (hour == S - 2) {
        while (sameHour()) {
            const float f = minuteFraction();
            setFogColor(getDayTimeFogColour());
            ChangeSunColor(defaultSunColor, sunRiseSetColor, f);
            ChangeCloudColour(getDayCloudColor(), getMorningCloudColour(), f);
            co_await nextFrame();
        }
    } else if (hour == 7 || hour == S - 1) {
        setSun(sunRiseSetColor);
        cloudColour = getMorningCloudColour();
        while (sameHour()) {
            const float f = minuteFraction();
            if (hour == 7) {
                // Written again each frame so that weather tints still moving show during the
                // hour.
                setSun(sunRiseSetColor);
                cloudColour = getMorningCloudColour();
                setFogColor(math::lerp(getMorningFogColour(), getDayTimeFogColour(), f));
                // Dawn left the limit at 0, so it climbs from there and is 0.125 at 07:30. This
                // replaces the 0.25 set above before the routine first waits.
                setLandAmbienceMax(0.25f * f);
            } else {
                setFogColor(math::lerp(getDayTimeFogColour(), getMorningFogColour(), f));
            }
            co_await nextFrame();
        }
    } else if (hour == 8) {
        while (sameHour()) {
            const float f = minuteFraction();
            setFogColor(getDayTimeFogColour());
            ChangeSunColor(sunRiseSetColor, defaultSunColor, f);
            ChangeCloudColour(getMorningCloudColour(), getDayTimeCloudColour(), f);
            co_await nextFrame();
        }
    } else {
        // Held for the hour: the weather's blends may still be moving the tints.
        while (sameHour()) {
            setSun(defaultSunColor);
            cloudColour = getDayTimeCloudColour();
            setFogColor(getDayTimeFogColour());
            co_await nextFrame();
        }
    }
}

} // namespace fm
