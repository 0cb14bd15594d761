#include "presentation/camera/CameraHudHint.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

void CameraHudHint::updateIcon(bool freeCamOn) {
    showingFreeCam = freeCamOn;
    notBuiltYet("replay the camera hint's window animation and show the mode and button sprites");
}

REGISTER_BEHAVIOUR(CameraHudHint)

} // namespace fm
