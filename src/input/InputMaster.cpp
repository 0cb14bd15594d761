/*
 * Answers the game's input questions from one action set and runs the gamepad's rumble. Queries go
 * through c() and u() to the actions, so controls must be built in onCreate before anything asks.
 * One routine handle serves both kinds of rumble, the fading pulse and the vehicle's hum, so
 * starting either ends the other.
 */
#include "input/InputMaster.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Joystick.h"
#include "input/rebind/InputRebind.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "vehicles/VehicleMakeParticles.h"

#include <algorithm>
#include <cmath>

namespace fm {

InputMaster* InputMaster::input = nullptr;
glm::vec2 InputMaster::xyMouseDelta{0};

void InputMaster::onCreate() {
    input = this;
    controls = std::make_shared<ControllerInputActions>();
    controls->Enable();
    controls->UI().enable();
    stopRumble();
}

void InputMaster::onStart() {
    if (InputRebind::rebind) {
        InputRebind::rebind->LoadControlOverrides();
        InputRebind::rebind->refreshButtonBindings();
    }
}

void InputMaster::onDestroy() {
    // Cleared only while it still points here, so destroying an older instance leaves a newer one
    // in place.
    if (input == this) input = nullptr;
}

bool InputMaster::usingMouse() { return Input::mouseInUse(); }

// Started is the phase of a hold that has not yet lasted its holdSeconds, so this turns false in
// the frame the hold completes and Interact() fires.
bool InputMaster::InteractHeld() const { return c().Interact->phase() == ActionPhase::Started; }

// A key's binding scale is its slot number counted from 1: scale 3 reads as 3.0 and gives index 2.
// With no number key held the result is -1.
int InputMaster::getInvSlotNumber() const {
    if (!held(c().NumKeys)) return -1;
    return int(std::trunc(c().NumKeys->readFloat())) - 1;
}

glm::vec2 InputMaster::getLeftStick() const {
    // A finger on the on-screen stick wins; otherwise the "Move" action (keys, gamepad, rebound keys).
    if (joystick && joystick->touched()) return joystick->value();
    // The action keeps its value for the frame; asking for the enabled state directly gives zero
    // at once when the map is disabled after an earlier read.
    if (!c().Move->enabled()) return glm::vec2{0};
    return c().Move->readVector();
}

float InputMaster::VehicleAccelerate() const {
    float y = getLeftStick().y;
    if (std::abs(y) <= 0.01f) return 0;
    return y > 0 ? 1.0f : -1.0f;
}

bool InputMaster::ChangeToKeyboard() const { return pressed(c().SwapToKeyboard) || Input::mousePressed(0); }

bool InputMaster::UISelect() const {
    if (pressed(u().Select)) return true;
    return usingMouse() && u().Select->enabled() && Input::mousePressed(0);
}

void InputMaster::stopRumble() {
    if (Input::gamepadConnected()) Input::setRumble(0, 0);
}

void InputMaster::doRumble(float rumbleMax, float fadeSpeed) {
    if (Preferences::getInt(rumbleKey, 1) == 0 || usingMouse()) return;
    if (currentRumbleRoutine.running()) {
        stopRumble();
        stopRoutine(currentRumbleRoutine);
    }
    currentRumbleRoutine = startRoutine(pulse(rumbleMax, fadeSpeed), "rumble");
}

Routine InputMaster::pulse(float strength, float fadeSpeed) {
    float t = 0;
    for (bool first = true;; first = false) {
        if (!first && t >= 1) {
            stopRumble();
            co_return;
        }
        // Each frame scales the strength already reduced by earlier frames, so the fade is steeper
        // than linear: with t at 0, 0.25 and 0.5, a strength of 0.8 becomes 0.8, 0.6 and 0.3.
        strength *= 1 - std::min(std::max(t, 0.0f), 1.0f);
        if (Input::gamepadConnected()) Input::setRumble(strength, strength);
        t += Time::delta() * fadeSpeed;
        co_await nextFrame();
    }
}

void InputMaster::connectRumbleToVehicle(VehicleMakeParticles* connected) {
    if (Preferences::getInt(rumbleKey, 1) == 0 || usingMouse()) return;
    if (currentRumbleRoutine.running()) {
        stopRumble();
        stopRoutine(currentRumbleRoutine);
    }
    currentRumbleRoutine = startRoutine(vehicleRumble(Ref<VehicleMakeParticles>(connected)), "rumble");
}

Routine InputMaster::vehicleRumble(Ref<VehicleMakeParticles> connected) {
    if (connected && !connected->hasRumble) co_return;
    const auto driving = [] {
        const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
        const CharPickUp* hands = sharer && sharer->localChar ? sharer->localChar->object().get<CharPickUp>() : nullptr;
        return hands && hands->drivingVehicle;
    };
    while (connected && driving()) {
        co_await nextFrame();
        // The vehicle may have gone during the wait, so the reference is tested again before use.
        if (!connected) break;
        if (usingMouse()) {
            Input::setRumble(0, 0);
            continue;
        }
        // The throttle is -1, 0 or 1, so forward gives 0.05 while idling and reversing both land
        // on the floor of 0.01; off the ground these become 0.025 and 0.005.
        float strength = std::clamp(VehicleAccelerate() / 20, 0.01f, 0.05f);
        if (!connected->getGrounded()) strength /= 2;
        Input::setRumble(strength, strength);
    }
    Input::setRumble(0, 0);
}

void InputMaster::refreshInputAfterOverlay() {
    Input::resetDevices();
    if (InputRebind::rebind) {
        InputRebind::rebind->LoadControlOverrides();
        InputRebind::rebind->refreshButtonBindings();
    }
}

REGISTER_BEHAVIOUR(InputMaster)

} // namespace fm
