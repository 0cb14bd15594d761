// The camera page and the voice chat and cursor switches: each applies at once and writes its key.
#include "engine/platform/Window.h"
#include "engine/storage/Preferences.h"
#include "input/phone/TransLoader.h"
#include "presentation/camera/CameraController.h"
#include "ui/options/OptionsMenu.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
// These are in the units of the speed fields. They decide when a label reads "Default" and replace
// a stored speed that is not finite.
constexpr float kDefaultXSpeed = 2, kDefaultYSpeed = 1;
void showTick(const Ref<Object>& tick, bool on) {
    if (tick) tick->setActive(on);
}
} // namespace

// Rounding to hundredths hides float drift from repeated steps, and the general format drops
// trailing zeros, so 1.2999999 reads "1.3" and 2.5 reads "2.5".
std::string OptionsMenu::speedLabel(float shown, bool atDefault) {
    if (atDefault) return TransLoaderHalper::ToTrans("Default");
    return fmt::format("{:g}", std::round(shown * 100) / 100);
}

// The setting is kept, stored and ticked even when no camera exists. The key holds 1 for on,
// unlike the voice chat and cursor keys further down.
void OptionsMenu::setInvertX(bool isOn) {
    invertX = isOn;
    if (CameraController* camera = CameraController::control) camera->xMod = isOn ? -1 : 1;
    Preferences::setInt("invertXFree", isOn ? 1 : 0);
    showTick(invertXTick, isOn);
}

void OptionsMenu::setInvertY(bool isOn) {
    invertY = isOn;
    if (CameraController* camera = CameraController::control) camera->YMod = isOn ? -1 : 1;
    Preferences::setInt("invertYFree", isOn ? 1 : 0);
    showTick(invertYTick, isOn);
}

void OptionsMenu::setCameraToggle(bool isOn) {
    cameraToggle = isOn;
    if (CameraController* camera = CameraController::control) camera->toggle = isOn;
    Preferences::setInt("toggleLook", isOn ? 1 : 0);
    showTick(cameraToggleTick, isOn);
}

// A change of 0 is useful too: it clamps the current speed, hands it to the camera, stores it and
// writes the label again. Loading and a language change rely on this.
void OptionsMenu::changeHorizontalSpeed(float dif) {
    cameraXSpeed = std::clamp(cameraXSpeed + dif, 0.5f, 6.0f);
    if (CameraController* camera = CameraController::control) camera->horizontalSpeed = cameraXSpeed;
    Preferences::setFloat("cameraXSpeed", cameraXSpeed);
    if (cameraHorizontalSpeed) cameraHorizontalSpeed->setText(speedLabel(cameraXSpeed, cameraXSpeed == kDefaultXSpeed));
}

void OptionsMenu::changeVerticalSpeed(float dif) {
    cameraYSpeed = std::clamp(cameraYSpeed + dif, 0.25f, 3.0f);
    if (CameraController* camera = CameraController::control) camera->verticleSpeed = cameraYSpeed;
    Preferences::setFloat("cameraYSpeed", cameraYSpeed);
    // The label shows twice the real speed, so the range 0.25 to 3 reads as 0.5 to 6, the same
    // scale as the horizontal one. A speed of 1.5 reads "3".
    if (cameraVerticleSpeed) cameraVerticleSpeed->setText(speedLabel(cameraYSpeed * 2, cameraYSpeed == kDefaultYSpeed));
}

void OptionsMenu::changeVoiceChatVolumeAmounts(float dif) {
    savedVoiceChatVolume = std::clamp(savedVoiceChatVolume + dif, 0.0f, 4.0f);
    // The volume runs from 0 to 4 and the bar from 0 to 1, so a volume of 3 fills 0.75 of it.
    if (voiceChatVolumeSlider) voiceChatVolumeSlider->fillAmount = savedVoiceChatVolume * 0.25f;
    Preferences::setFloat("voiceChatVolume", savedVoiceChatVolume);
    Preferences::flush();
}

void OptionsMenu::allowVoiceChatToggle() {
    hostAllowVoiceChat = !hostAllowVoiceChat;
    // The key is inverted: 0 means allowed. When loading, a missing key also means allowed and any
    // value other than 0 means off.
    Preferences::setInt("allowVoiceChat", hostAllowVoiceChat ? 0 : 1);
    showTick(voiceChatOnTick, hostAllowVoiceChat);
}

void OptionsMenu::allowVoiceChatButtonToggle() {
    voiceChatButtonIsToggle = !voiceChatButtonIsToggle;
    // 0 is stored for toggle and 1 for hold. The loader also asks whether the key exists, so a
    // missing key means hold.
    Preferences::setInt("holdVoiceChatButton", voiceChatButtonIsToggle ? 0 : 1);
    showTick(voiceChatToggleTick, voiceChatButtonIsToggle);
}

void OptionsMenu::changeSnapCursorOnOff() {
    isUsingSnapCursor = !isUsingSnapCursor;
    Preferences::setInt("snapCursorOn", isUsingSnapCursor ? 0 : 1);
    showTick(snapCursorTick, isUsingSnapCursor);
}

void OptionsMenu::loadCameraAndScreen() {
    // Without a stored key the horizontal inversion is left as it stands. The next two setters run
    // regardless, so their default of on reaches the camera and the store.
    if (Preferences::has("invertXFree")) setInvertX(Preferences::getInt("invertXFree") == 1);
    setInvertY(!Preferences::has("invertYFree") || Preferences::getInt("invertYFree") == 1);
    setCameraToggle(!Preferences::has("toggleLook") || Preferences::getInt("toggleLook") == 1);
    // The camera's own speeds are taken first, so they remain in force when no speed is stored.
    if (CameraController* camera = CameraController::control) {
        cameraXSpeed = camera->horizontalSpeed;
        cameraYSpeed = camera->verticleSpeed;
    }
    if (Preferences::has("cameraXSpeed")) cameraXSpeed = Preferences::getFloat("cameraXSpeed", cameraXSpeed);
    if (Preferences::has("cameraYSpeed")) cameraYSpeed = Preferences::getFloat("cameraYSpeed", cameraYSpeed);
    // This must come before the zero changes below, because std::clamp passes NaN through
    // unchanged.
    if (!std::isfinite(cameraXSpeed)) cameraXSpeed = kDefaultXSpeed;
    if (!std::isfinite(cameraYSpeed)) cameraYSpeed = kDefaultYSpeed;
    changeHorizontalSpeed(0);
    changeVerticalSpeed(0);
    savedVoiceChatVolume = Preferences::getFloat("voiceChatVolume", 1);
    if (!std::isfinite(savedVoiceChatVolume)) savedVoiceChatVolume = 1;
    changeVoiceChatVolumeAmounts(0);
    isUsingSnapCursor = !(Preferences::has("snapCursorOn") && Preferences::getInt("snapCursorOn") == 1);
    hostAllowVoiceChat = !(Preferences::has("allowVoiceChat") && Preferences::getInt("allowVoiceChat") != 0);
    voiceChatButtonIsToggle =
        Preferences::has("holdVoiceChatButton") && Preferences::getInt("holdVoiceChatButton") == 0;
    showTick(snapCursorTick, isUsingSnapCursor);
    showTick(voiceChatOnTick, hostAllowVoiceChat);
    showTick(voiceChatToggleTick, voiceChatButtonIsToggle);
    fillResolutions();
    // Below 62 Hz the default rate is forced, which also overwrites a stored high choice with 0.
    // On a faster display a missing key changes nothing.
    if (Window::refreshRate() < 62)
        useDefaultRefreshRate();
    else if (Preferences::has("refreshRate"))
        Preferences::getInt("refreshRate") != 0 ? useHighRefreshRate() : useDefaultRefreshRate();
    showScreen();
}

} // namespace fm
