/*
 * Builds the read-out once and feeds it on each physics step. The figure comes from the map, which
 * is asked for the temperature at the camera object's position given the season's average;
 * showTemperature then drops repeats.
 */
#include "time/clock/TemperatureManager.h"

#include "engine/scene/Registry.h"
#include "generation/island/GenerateMap.h"
#include "presentation/camera/CameraController.h"
#include "progression/ProgressUi.h"
#include "time/RealWorldTimeLight.h"

namespace fm {

using namespace progressui;

REGISTER_BEHAVIOUR(TemperatureManager)

void TemperatureManager::onStart() {
    // A text that is already assigned is kept, and no capsule is built.
    if (tempText) return;
    // A small capsule hanging under the clock card.
    UiImage* back = card(objectPtr(), "Temperature", {{0, 0}, {0, 0}, {0, 1}, {6, -4}, {78, 28}},
                         {0.988f, 0.957f, 0.89f, 0.92f}, -1, true);
    picture(back->objectPtr(), "Icon", at({0, 0.5f}, {6, 0}, {20, 20}), "icon:4");
    tempText = Ref<Text>(label(back->objectPtr(), "Degrees", {{0, 0}, {1, 1}, {0, 0.5f}, {28, 0}, {-32, 0}}, "", 17,
                               TextAlign::Left, true, ink));
}

bool TemperatureManager::showTemperature(int degrees) {
    // The starting value of -1000 differs from a real reading, so the first one gets through.
    if (degrees == lastTemp) return false;
    lastTemp = degrees;
    if (tempText) tempText->setText(shown(degrees));
    return true;
}

void TemperatureManager::onPhysicsStep() {
    const GenerateMap* map = GenerateMap::instance();
    const CameraController* camera = CameraController::control;
    const RealWorldTimeLight* time = RealWorldTimeLight::time;
    // Until the map, the camera and the clock all exist, the read-out stays as it is.
    if (!map || !camera || !time) return;
    showTemperature(map->getPlaceTemperature(camera->object().position(), time->seasonAverageTemp()));
}

} // namespace fm
