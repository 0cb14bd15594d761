// The under-water view: when the camera dips to the waterline over a water tile, an overlay, the view
// of the surface from below and a wobbling lens come on. The tile is tested against the map before
// the water grid is read, since vehicles and the fly camera can leave the map.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

namespace fm {

bool CameraController::cameraOverWater(vec3 position) {
    WorldManager* world = WorldManager::instance();
    if (!world) return false;
    int x = math::roundHalfEven(position.x / 2.0);
    int y = math::roundHalfEven(position.z / 2.0);
    if (!WorldManager::isPositionOnMap(x, y)) return false;
    return world->waterMap(x, y);
}

bool CameraController::wearingDivingHelmet() const { return followingChar && followingChar->wearingDivingHelmet(); }

void CameraController::showUnderWater(bool on) {
    view.underWaterShown = on;
    view.fisheyeOn = on;
    if (on) view.wobbleX = view.wobbleY = 0;
}

Routine CameraController::CameraUnderWaterEffects() {
    float targetX = 0, targetY = 0;
    while (true) {
        auto canSee = [&](float height) {
            vec3 p = cameraTrans->position();
            return !RealWorldTimeLight::IsLocalPlayerInside() && p.y <= height && cameraOverWater(p);
        };
        if (!canSee(1)) {
            if (view.underWaterShown) showUnderWater(false);
            co_await nextFrame();
            continue;
        }
        showUnderWater(true);
        targetX = targetY = 0;
        while (canSee(0.8f)) {
            co_await nextFrame();
            underWaterStep();
            float rate = math::clamp01(Time::delta());
            auto wobble = [&](float& strength, float& target) {
                if (wearingDivingHelmet()) {
                    strength = 0;
                    return;
                }
                strength += (target - strength) * rate;
                if (std::abs(strength - target) < 0.01f) target = Random::range(0.05f, 0.35f);
            };
            wobble(view.wobbleX, targetX);
            wobble(view.wobbleY, targetY);
        }
        showUnderWater(false);
        co_await nextFrame();
    }
}

/// Sets the overlay's height from where the waterline crosses the screen just ahead of the camera.
void CameraController::underWaterStep() {
    vec3 ahead = cameraTrans->forward();
    ahead.y = 0;
    vec3 p = cameraTrans->position() + math::normalized(ahead) * 0.3f;
    p.y = 0.61f;
    float screenHeight = mainCamera ? float(mainCamera->pixelSize().y) : 720.0f;
    float y = mainCamera ? mainCamera->worldToScreen(p).y : 0;
    view.overlayHeight = glm::clamp(std::abs(y) / std::max(screenHeight, 1.0f) * screenHeight, 0.0f, screenHeight);
    view.blurSize = wearingDivingHelmet() ? 0.1f : 1.0f;
}

} // namespace fm
