// The windows and door openings of buildings follow the day: by day the outside glass is dark and the
// inside glass glows with daylight; through the sunset hour the outside warms up minute by minute, and at
// night the buildings glow from within while their inside windows darken.
#include "engine/math/Maths.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherClock.h"

namespace fm {
namespace {

void setLook(const std::shared_ptr<Material>& m, vec3 colour, vec3 emission) {
    if (!m) return;
    m->setMainColour(vec4(colour, 1));
    m->setColour("_Emission", vec4(emission, 1));
}
void setEmission(const std::shared_ptr<Material>& m, vec3 emission) {
    if (m) m->setColour("_Emission", vec4(emission, 1));
}

} // namespace

void SkyLighting::makeWindowMaterials() {
    const auto make = [](std::shared_ptr<Material>& m, const char* name) {
        // A building's own listed material of that name, else one of ours for this scene.
        if (!m) m = Material::find(name);
        if (!m) m = std::make_shared<Material>(ShaderKind::Lit, name);
    };
    make(glassLightOff, "glassLightOff");
    make(glassLightOn, "glassLightOn");
    make(outsideWindowMaterial, "outsideWindowMaterial");
    make(insideWindowMaterial, "insideWindowMaterial");
    make(seeThroughGlassOutside, "seeThroughGlassOutside");
    make(doorBlackness, "doorBlackness");
}

void SkyLighting::setWindowsDay() {
    setLook(outsideWindowMaterial, LightOffColor, vec3(0));
    setEmission(seeThroughGlassOutside, vec3(0));
    if (doorBlackness) doorBlackness->setMainColour(vec4(0, 0, 0, 1));
    setLook(insideWindowMaterial, lightOnColour, LightOnEmission);
}

void SkyLighting::setWindowsNight() {
    setLook(glassLightOff, LightOffColor, vec3(0));
    setLook(glassLightOn, vec3(1), LightOnEmission);
    if (doorBlackness) doorBlackness->setMainColour(vec4(doorBlacknessAtNight, 1));
    setLook(insideWindowMaterial, math::lerp(LightOffColor, vec3(0), 0.5f), vec3(0));
    setLook(outsideWindowMaterial, lightOnColour, LightOnEmission);
    setEmission(seeThroughGlassOutside, math::lerp(LightOnEmission, vec3(0), 0.3f));
}

void SkyLighting::fadeInWindows() {
    stopRoutine(windowRoutine_);
    windowRoutine_ = startRoutine(windowPass(), "windows");
}

Routine SkyLighting::windowPass() {
    const int hour = weatherclock::hour();
    const int sunset = weatherclock::sunset();
    if (hour >= 1 && hour < sunset) {
        setWindowsDay();
        co_return;
    }
    // The sunset hour blends with its minutes, written only when the minute changes.
    int lastMinute = -1;
    while (hour == sunset && weatherclock::hour() == sunset) {
        const int minute = weatherclock::minute();
        if (minute != lastMinute) {
            lastMinute = minute;
            const float f = math::clamp01(static_cast<float>(minute) / 60.0f);
            setLook(glassLightOn, math::lerp(LightOffColor, vec3(1), f), math::lerp(vec3(0), LightOnEmission, f));
            setLook(glassLightOff, math::lerp(vec3(1), LightOffColor, f), math::lerp(LightOnEmission, vec3(0), f));
            setLook(outsideWindowMaterial, math::lerp(LightOffColor, lightOnColour, f),
                    math::lerp(vec3(0), LightOnEmission, f));
            setEmission(seeThroughGlassOutside, math::lerp(vec3(0), math::lerp(LightOnEmission, vec3(0), 0.3f), f));
            setLook(insideWindowMaterial, math::lerp(lightOnColour, math::lerp(LightOffColor, vec3(0), 0.5f), f),
                    math::lerp(LightOnEmission, vec3(0), f));
            if (doorBlackness) doorBlackness->setMainColour(vec4(math::lerp(vec3(0), doorBlacknessAtNight, f), 1));
        }
        co_await nextFrame();
    }
    setWindowsNight();
}

} // namespace fm
