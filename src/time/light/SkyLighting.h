#pragma once
// SkyLighting: every peer lights its own view of the island from the clock. The sun's angle follows the
// time of day; an hourly lighting pass sets or blends the sun and moon, the ambient light, the sky's
// tint and thickness, the fog and horizon colour, the clouds, the stars and the darkness of the water.
// Dusk takes the whole sunset hour and dawn the whole of hour 6; indoors and in the mine the light is
// fixed. The weather tints sun, clouds and fog through the three blend amounts below.
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace fm {

class SkyLighting : public Behaviour {
public:
    static SkyLighting* sky;

    Ref<Light> theSun;
    /// Made at start when the scene names none.
    Ref<Light> theMoon;

    // Colours, linear. The sun's day colour is the season's (the seasons replace it).
    vec3 defaultSunColor{0.80f, 0.68f, 0.48f};
    vec3 sunRiseSetColor{0.98f, 0.52f, 0.30f};
    vec3 nightTimeColor{0.28f, 0.40f, 0.85f};
    vec3 fogRiseColor{0.96f, 0.70f, 0.56f};
    vec3 fogDayColor{0.72f, 0.83f, 0.92f};
    vec3 fogNightColor{0.09f, 0.13f, 0.27f};
    vec3 rainFogColour{0.58f, 0.62f, 0.68f};
    vec3 daySky{0.23f, 0.48f, 0.82f};
    vec3 rainSky{0.40f, 0.45f, 0.53f};
    vec3 nightSky{0.03f, 0.05f, 0.16f};
    vec3 defaultCloudColour{1.0f, 1.0f, 1.0f};
    vec3 cloudSunRiseColor{1.0f, 0.72f, 0.58f};
    vec3 cloudNightColor{0.22f, 0.26f, 0.40f};
    vec3 cloudOverCastColour{0.56f, 0.58f, 0.62f};
    vec3 rainingDif{0.52f, 0.55f, 0.60f};
    /// The ambient light's colours by day and by night (the night is blue and stays readable).
    vec3 daySkyAmbient{0.42f, 0.50f, 0.64f}, dayGroundAmbient{0.36f, 0.31f, 0.27f};
    vec3 nightSkyAmbient{0.24f, 0.34f, 0.78f}, nightGroundAmbient{0.12f, 0.15f, 0.32f};

    float currentAtmosphere = 1;
    float dayAtmosphere = 0.65f;
    float nightAtmosphere = 2;
    float sunsDesiredDayTimeIntensity = 1;
    float dayTimeIntensity = 1;
    float nightIntensityAmbient = 0.42f;
    float nightIntensityReflection = 0.4f;
    float moonNightIntensity = 0.5f;
    /// How far the night shifts the picture's colour toward blue.
    float nightCooling = 0.55f;
    /// Window glass and door openings of buildings, shared by every building (made by name at start):
    /// lit from outside at night, and lit from inside by day.
    std::shared_ptr<Material> glassLightOff, glassLightOn, outsideWindowMaterial, insideWindowMaterial,
        seeThroughGlassOutside, doorBlackness;
    vec3 LightOnEmission{0.55f, 0.38f, 0.16f}, LightOffColor{0.42f, 0.55f, 0.66f}, lightOnColour{1.0f, 0.86f, 0.55f},
        doorBlacknessAtNight{0.05f, 0.04f, 0.06f};
    FIELDS(theSun, theMoon, defaultSunColor, sunRiseSetColor, nightTimeColor, fogRiseColor, fogDayColor, fogNightColor,
           rainFogColour, daySky, rainSky, nightSky, defaultCloudColour, cloudSunRiseColor, cloudNightColor,
           cloudOverCastColour, rainingDif, dayAtmosphere, nightAtmosphere, dayTimeIntensity, nightIntensityAmbient,
           nightIntensityReflection, moonNightIntensity, nightCooling, LightOnEmission, LightOffColor, lightOnColour,
           doorBlacknessAtNight)

    // Written by the weather.
    float cloudOvercastLerp = 0;
    float overCastTintedAmount = 0;
    float fogTintAmount = 0;

    // The state the pass leaves behind.
    float desiredDegrees = 0, SunRotationDegrees = 0;
    bool isNightTime = false;
    bool IsLocalPlayerInside = false;
    /// Night began or ended, or the level changed between the island and the mine.
    Event<> onDayNightChange;
    /// The sky's zenith tint as the weather last set it; the night darkens what is shown.
    vec3 skyTint{0.23f, 0.48f, 0.82f};
    vec3 cloudColour{1};
    float starAlpha = 0;
    float reflection = 1;
    /// 1 by day .. 4 at night.
    float waterDarkness = 1;

    void moveSunAndLighting();
    void fadeInWindows();
    void goInside();
    void goOutside();
    void setDegreesNewDay();
    void getDaySkyBox();
    vec3 GetSkyDayColor() const;
    void ChangeLightOnPlayerChosenWeatherChange();
    void ChangeSunColor(vec3 changeFrom, vec3 changeTo, float amount);
    void ChangeCloudColour(vec3 changeFrom, vec3 changeTo, float amount);
    void setFogColor(vec3 set);
    void SetAtmosphere(float newCurrentAtmosphere);
    void setSunDayIntensity(float intensity);

    vec3 getMorningCloudColour() const;
    vec3 getDayTimeCloudColour() const;
    vec3 getDayCloudColor() const;
    vec3 getDayTimeFogColour() const;
    vec3 getMorningFogColour() const;

    /// The sun's target angle for an hour and minute: 06:00 is 0, noon 90, and the afternoon is
    /// stretched by the season's extra hours so that the sun reaches its 17:00 angle at sunset.
    static float sunAngleFor(int hour, int minute, int extraHours);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    Routine lightingPass();
    Routine windowPass();
    void makeWindowMaterials();
    void setWindowsNight();
    void setWindowsDay();
    RoutineHandle windowRoutine_;
    void setAmbient(float intensity, float nightBlend);
    void setWaterDarkness(float darkness);
    void showNightSky(bool shown);
    void pushToEnvironment();
    RoutineHandle sunAndLightRoutine;
    int lastHour_ = -1, lastMinute_ = -1;
    float angleVelocity_ = 0;
    float nightBlend_ = 0;
    float baseTemperature_ = 0.15f, baseSaturation_ = 1.08f;
};

} // namespace fm
