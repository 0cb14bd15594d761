// The camera around a fishing line and a catch: a cast brings the camera in close once it has caught
// up with the bobber, putting the rod away gives the distance back, and a fish or bug held up to the
// camera gets the catch close-up.
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "presentation/camera/CameraController.h"

namespace fm {

void CameraController::zoomInFishOrBug() {
    // A catch close-up still easing back takes the next celebration up again by itself.
    if (!catchRoutine_) catchRoutine_ = startRoutine(zoomInCatch(), "zoomInFishOrBug");
}

void CameraController::startFishing() {
    distanceLock = true;
    savedCamDistance = camDistance;
    stopRoutine(fishingRoutine_);
    fishingRoutine_ = startRoutine(fishingZoomIn(), "fishingZoomIn");
}

void CameraController::stopFishing() {
    if (!distanceLock) return;
    distanceLock = false;
    camDistance = savedCamDistance;
}

Routine CameraController::fishingZoomIn() {
    while (distanceLock) {
        if (followTransform && glm::distance(object().position(), followTransform->position()) <= 6) {
            camDistance = 5;
            co_return;
        }
        co_await nextFrame();
    }
}

} // namespace fm
