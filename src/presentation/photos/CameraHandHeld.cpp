#include "presentation/photos/CameraHandHeld.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/photos/PhotoManager.h"
#include "ui/journal/MenuButtonsTop.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(CameraHandHeld)

namespace {
constexpr float kRaiseSpeed = 5;
/// Where the camera sits at the eye, from the hand: up, a little forward, turned to face ahead.
constexpr glm::vec3 kEyeOffset{0.05f, 0.55f, 0.18f};

float smooth(float t) { return t * t * (3 - 2 * t); }
} // namespace

void CameraHandHeld::onCreate() {
    myChar = getInParents<CharMovement>();
    use_.find(object());
}

bool CameraHandHeld::local() const { return myChar && myChar->isLocalPlayer(); }

bool CameraHandHeld::freeToRaise() const {
    // A press that lands on a window or a talk is not a shot.
    const Inventory* pockets = Inventory::instance();
    const MenuButtonsTop* menu = MenuButtonsTop::menu;
    return (!pockets || pockets->CanMoveCharacter()) && (!menu || menu->closed);
}

void CameraHandHeld::showRaised(bool up) {
    if (raised_ == up) return;
    raised_ = up;
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* whirr = sounds->find(up ? "photoLensOut" : "photoLensIn"))
            sounds->playASoundAtPoint(whirr, object().position());
}

void CameraHandHeld::onFrame() {
    // The use button raises the camera on every peer: the holder's own press, the shared flag elsewhere.
    const int edge = use_.edge();
    if (edge == 1 && !raised_) {
        if (local() && !PhotoManager::viewfinderTookButtons() && freeToRaise())
            startRoutine(raiseThenOpen(), "raise");
        else if (!local())
            showRaised(true);
    }
    // Closed from its own controls: the camera comes down.
    if (local() && cameraOpen && !PhotoManager::cameraViewOpen()) closeCameraView();
    const float step = kRaiseSpeed * Time::delta();
    raise = std::clamp(raise + (raised_ ? step : -step), 0.0f, 1.0f);
    const float s = smooth(raise);
    if (Object* b = body.get()) {
        b->setLocalPosition(kEyeOffset * s);
        b->setLocalRotation(glm::angleAxis(glm::radians(-70.0f * s), glm::vec3(1, 0, 0)));
    }
    if (Object* l = lens.get()) l->setLocalScale(glm::vec3(1, 1, 0.35f + 0.65f * s));
}

Routine CameraHandHeld::raiseThenOpen() {
    showRaised(true);
    while (raise < 1) co_await nextFrame();
    openCameraMenu();
}

void CameraHandHeld::openCameraMenu() {
    if (!local() || cameraOpen) return;
    cameraOpen = true;
    PhotoManager::openViewfinder(nullptr, false);
    if (Inventory* pockets = Inventory::instance()) pockets->quickBarLocked(true);
    if (CameraController* rig = CameraController::control) {
        startRot = rig->object().rotation();
        rig->object().setRotation(myChar->object().rotation());
    }
}

void CameraHandHeld::closeCameraView() {
    if (!local()) return;
    const bool wasOpen = cameraOpen;
    cameraOpen = false;
    PhotoManager::closeViewfinder();
    if (Inventory* pockets = Inventory::instance()) pockets->quickBarLocked(false);
    if (wasOpen)
        if (CameraController* rig = CameraController::control) rig->object().setRotation(startRot);
    showRaised(false);
    // The other players see it put away.
    if (myChar) myChar->CmdCloseCamera();
}

void CameraHandHeld::onDisable() {
    if (cameraOpen) closeCameraView();
    raised_ = false;
    raise = 0;
}

} // namespace fm
