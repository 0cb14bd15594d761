#include "engine/core/Fault.h"
#include "presentation/camera/CameraController.h"

namespace fm {

void CameraController::zoomInFishOrBug() { notBuiltYet("close the camera in on a caught fish or bug"); }

void CameraController::stopFishing() { notBuiltYet("end the camera's fishing distance lock"); }

} // namespace fm
