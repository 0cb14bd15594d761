#include "presentation/camera/CameraHudHint.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/InputMaster.h"
#include "input/prompts/ButtonIcons.h"
#include "input/rebind/InputRebind.h"
#include "ui/windows/WindowAnimator.h"

#include <algorithm>

namespace fm {

namespace {
/// Long key names lose their "Left" so that "Left Shift" fits the long cap as "Shift".
std::string withoutLeft(std::string name) {
    for (auto at = name.find("Left"); at != std::string::npos; at = name.find("Left")) name.erase(at, 4);
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    return name;
}

/// The first binding of the swap-camera action on a device ("<Keyboard>/" or "<Gamepad>/"), or empty.
std::string swapBinding(const char* device) {
    InputRebind* rebind = InputRebind::rebind;
    InputAction* action = rebind ? rebind->actionOf(RebindType::SwapCameraMode) : nullptr;
    if (!action) return {};
    for (const InputBinding& binding : action->bindings)
        if (binding.effectivePath().starts_with(device)) return binding.effectivePath();
    return {};
}
} // namespace

void CameraHudHint::onStart() {
    deviceChange_ = Input::deviceChanged().subscribe(this, [this](InputDevice) { showButton(); });
}

// Shown again after a window that covered it, where the swap key may have been rebound.
void CameraHudHint::onEnable() { showButton(); }

void CameraHudHint::onDestroy() {
    if (deviceChange_) Input::deviceChanged().unsubscribe(deviceChange_);
    deviceChange_ = 0;
}

void CameraHudHint::updateIcon(bool freeCamOn) {
    showingFreeCam = freeCamOn;
    if (myAnim) myAnim->refreshAnimation();
    if (cameraImage) cameraImage->picture = freeCamOn ? normalCamera : topDownCamera;
    if (arrowImage) arrowImage->picture = freeCamOn ? arrowsAllDir : arrowsInAndOut;
    showButton();
}

void CameraHudHint::showButton() {
    if (!buttonImage) return;
    const ButtonIcons* icons = ButtonIcons::icons;
    if (!InputMaster::usingMouse()) {
        if (!controllerButtonIcon.empty()) {
            if (buttonOverrideText) buttonOverrideText->object().setActive(false);
            buttonImage->picture = controllerButtonIcon;
            buttonImage->object().setActive(true);
        } else {
            showKeyCap(Input::displayName(swapBinding("<Gamepad>/")));
        }
        return;
    }
    const bool rebound =
        icons ? icons->isOverridden(RebindType::SwapCameraMode)
              : InputRebind::rebind && InputRebind::rebind->checkIfIsOverridden(RebindType::SwapCameraMode);
    if (rebound) {
        std::string name = InputRebind::rebind->getKeyBindingForInGame(RebindType::SwapCameraMode, 1);
        const std::string mouse = icons ? icons->isAMouseButton(name) : std::string();
        if (!mouse.empty()) {
            if (buttonOverrideText) buttonOverrideText->object().setActive(false);
            buttonImage->picture = mouse;
            buttonImage->object().setActive(true);
            return;
        }
        showKeyCap(name.size() > 2 ? withoutLeft(name) : name);
        return;
    }
    const std::string sprite = icons ? icons->getSpriteForType(RebindType::SwapCameraMode) : std::string();
    if (!sprite.empty()) {
        if (buttonOverrideText) buttonOverrideText->object().setActive(false);
        buttonImage->picture = sprite;
        buttonImage->object().setActive(true);
        return;
    }
    // No picture for the key: its name on a blank cap, as the other HUD prompts show keys.
    showKeyCap(Input::displayName(swapBinding("<Keyboard>/")));
}

void CameraHudHint::showKeyCap(const std::string& name) {
    const ButtonIcons* icons = ButtonIcons::icons;
    buttonImage->picture = !icons            ? std::string()
                           : name.size() > 2 ? icons->genericLong.keyBoardIcon
                                             : icons->genericSmall.keyBoardIcon;
    buttonImage->object().setActive(!name.empty());
    if (buttonOverrideText) {
        buttonOverrideText->setText(name);
        buttonOverrideText->object().setActive(!name.empty());
        // The cap widens for a long name ("Select", "Shift") and stays square for one letter.
        constexpr float kPadding = 14, kSmallest = 34;
        buttonImage->rect().sizeDelta.x = std::max(kSmallest, buttonOverrideText->preferredWidth() + kPadding);
    }
}

REGISTER_BEHAVIOUR(CameraHudHint)

} // namespace fm
