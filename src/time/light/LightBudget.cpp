#include "time/light/LightBudget.h"

#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "time/RealWorldTimeLight.h"
#include "time/light/SkyLighting.h"

#include <algorithm>

namespace fm {

LightStackManager* LightStackManager::manage = nullptr;

bool lightClockExists() { return RealWorldTimeLight::time != nullptr && SkyLighting::sky != nullptr; }

bool inSunsetHourOnSurface() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    return clock && !clock->underGround && clock->currentHour == clock->getSunSetTime();
}

void LightStackManager::onCreate() { manage = this; }
void LightStackManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

void LightStackManager::addLight(StopLightStack* lightToAdd) {
    if (!lightToAdd) return;
    // Lights destroyed with their scene objects leave empty entries; drop them before appending.
    std::erase_if(activeLights, [](const Ref<StopLightStack>& l) { return l.get() == nullptr; });
    for (const auto& l : activeLights)
        if (l == lightToAdd) return;
    activeLights.emplace_back(lightToAdd);
    lightsCount = static_cast<int>(activeLights.size());
}

void LightStackManager::removeLight(StopLightStack* lightToRemove) {
    auto it = std::find_if(activeLights.begin(), activeLights.end(),
                           [&](const Ref<StopLightStack>& l) { return l.get() == lightToRemove; });
    if (it == activeLights.end()) return;
    activeLights.erase(it);
    lightsCount = static_cast<int>(activeLights.size());
}

void LightStackManager::doLightCheck(vec3 position) {
    const int n = std::min(lightsCount, static_cast<int>(activeLights.size()));
    for (int i = 0; i < n; ++i)
        if (StopLightStack* l = activeLights[i].get()) l->checkForCloseLights(position);
}

int LightStackManager::getAmountOfLightsClose(vec3 lightPos, float checkDistance) const {
    int close = 0;
    const int n = std::min(lightsCount, static_cast<int>(activeLights.size()));
    const float limit = checkDistance * checkDistance;
    for (int i = 0; i < n; ++i) {
        const StopLightStack* l = activeLights[i].get();
        if (!l) continue;
        const vec3 d = l->lightPos - lightPos;
        if (glm::dot(d, d) <= limit) ++close;
    }
    return std::max(close, 1);
}

// All point lights are lit per vertex by the renderer, so there is no per-pixel mode to leave.
void StopLightStack::onCreate() {
    if (!connectedLight) connectedLight = get<Light>();
    if (connectedLight) lightRange = connectedLight->range;
}

void StopLightStack::onEnable() {
    if (lightClockExists() && LightStackManager::manage) {
        LightStackManager::manage->addLight(this);
        registered_ = true;
    }
    if (connectedLight) connectedLight->intensity = 0;
    lightPos = placeNow();
    if (registered_) startRoutine(neighboursNextFrame());
}

vec3 StopLightStack::placeNow() const {
    return connectedLight ? connectedLight->object().position() : object().position();
}

void StopLightStack::onDisable() {
    if (!registered_ || !LightStackManager::manage) return;
    LightStackManager::manage->removeLight(this);
    registered_ = false;
    // This object is inactive now and runs no routine: the manager's lights check themselves.
    LightStackManager::manage->doLightCheck(lightPos);
}

void StopLightStack::onDestroy() {
    if (registered_ && LightStackManager::manage) LightStackManager::manage->removeLight(this);
    registered_ = false;
}

// Shown tile objects come out of their pool enabled and are put in place after, so the light's place
// is taken again once the frame has placed it.
Routine StopLightStack::neighboursNextFrame() {
    co_await nextFrame();
    lightPos = placeNow();
    if (LightStackManager::manage) LightStackManager::manage->doLightCheck(lightPos);
}

void StopLightStack::checkForCloseLights(vec3 checkingThisPos) {
    const vec3 d = checkingThisPos - lightPos;
    if (glm::dot(d, d) > lightRange * lightRange) return;
    if (object().activeInHierarchy())
        startRoutine(checkNextFrame());
    else
        reevaluate();
}

Routine StopLightStack::checkNextFrame() {
    co_await nextFrame();
    reevaluate();
}

void StopLightStack::reevaluate() {
    const int n =
        LightStackManager::manage ? LightStackManager::manage->getAmountOfLightsClose(lightPos, lightRange * 0.25f) : 1;
    desiredIntensity = n > 1 ? math::clamp01(origIntensity / (static_cast<float>(n) / 1.5f)) : origIntensity;
    // During the sunset hour on the island the lamp's own fade writes the value.
    if (!inSunsetHourOnSurface() && connectedLight) connectedLight->intensity = desiredIntensity;
}

REGISTER_BEHAVIOUR(LightStackManager)
REGISTER_BEHAVIOUR(StopLightStack)

} // namespace fm
