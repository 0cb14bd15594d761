#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/windows/WindowAnimator.h"

#include <string>

namespace fm {

/// The HUD hint that shows which camera mode is on and which button swaps it: a camera picture for
/// the mode, the look arrows that mode answers to, and the swap button's key or controller picture.
class CameraHudHint : public Behaviour {
public:
    /// Pictures of the two modes and of their look arrows (image addresses).
    std::string normalCamera, topDownCamera, arrowsAllDir, arrowsInAndOut;
    Ref<UiImage> cameraImage, arrowImage, buttonImage;
    /// The rebound key's name, written on a blank key cap.
    Ref<Text> buttonOverrideText;
    /// The controller's swap button; empty shows its name on a cap.
    std::string controllerButtonIcon;
    Ref<WindowAnimator> myAnim;
    FIELDS(normalCamera, topDownCamera, arrowsAllDir, arrowsInAndOut, cameraImage, arrowImage, buttonImage,
           buttonOverrideText, controllerButtonIcon, myAnim)

    /// The mode the hint shows now.
    bool showingFreeCam = false;
    void updateIcon(bool freeCamOn);

    void onStart() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void showButton();
    /// The swap button follows the device in use: a key cap with keys and mouse, the pad's button
    /// with a pad.
    Subscription deviceChange_ = 0;
    void showKeyCap(const std::string& name);
};

} // namespace fm
