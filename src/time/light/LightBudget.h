#pragma once
// The light budget: point lights that stand close together would add up to a glare, so every point light
// of a lamp carries a StopLightStack that registers it with the scene's LightStackManager. A light that
// appears or goes away makes the lights within its range count their close neighbours (within a quarter
// of their range) one frame later and share out their brightness: two close lights get 0.75 each, three
// 0.5, four 0.375. Nothing is counted every frame.
#include "engine/math/Vec.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class StopLightStack;

class LightStackManager : public Behaviour {
public:
    static LightStackManager* manage;
    std::vector<Ref<StopLightStack>> activeLights;
    /// The number of entries of `activeLights` the checks walk.
    int lightsCount = 0;

    /// Appends the light when it is not listed yet and counts it.
    void addLight(StopLightStack* lightToAdd);
    /// Removes a listed light and uncounts it.
    void removeLight(StopLightStack* lightToRemove);
    /// Asks each counted light to check itself against the position.
    void doLightCheck(vec3 position);
    /// The number of counted lights whose position lies within `checkDistance` of `lightPos`, at least 1.
    int getAmountOfLightsClose(vec3 lightPos, float checkDistance) const;

    void onCreate() override;
    void onDestroy() override;
};

class StopLightStack : public Behaviour {
public:
    Ref<Light> connectedLight;
    float origIntensity = 1;
    float desiredIntensity = 1;
    float lightRange = 5;
    vec3 lightPos{0};
    FIELDS(connectedLight, origIntensity)

    /// When the position lies within this light's range, its dimming is worked out again one frame later.
    void checkForCloseLights(vec3 checkingThisPos);
    vec3 GetLightPosition() const { return lightPos; }
    /// The dimming worked out now (what the frame-later check runs).
    void reevaluate();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Routine checkNextFrame();
    Routine neighboursNextFrame();
    vec3 placeNow() const;
    bool registered_ = false;
};

/// True while the island's clock runs in this scene (lamps and budget lights wait for it).
bool lightClockExists();
/// True while the game shows the island above ground in its sunset hour, when lamps fade in.
bool inSunsetHourOnSurface();

} // namespace fm
