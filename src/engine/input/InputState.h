#pragma once
// Engine-internal: the store behind Input. Device events change live values as they arrive; once a
// frame, latch() turns what happened since the last frame into the pressed and released flags that
// every reader of that frame sees.
#include "engine/input/Input.h"

#include <string>
#include <unordered_map>

namespace fm::input {

struct ControlState {
    float value = 0;
    bool down = false;
    // What happened since the last latch.
    bool sawPress = false;
    bool sawRelease = false;
    // What readers see this frame.
    bool pressed = false;
    bool released = false;
    bool heldSeen = false;
    // Presses since the last frame that ran a physics step.
    bool stepPressed = false;
    bool stepReleased = false;
};

/// String hash that also takes views, so lookups by path allocate nothing.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct State {
    std::unordered_map<std::string, ControlState, PathHash, std::equal_to<>> controls;
    glm::vec2 mouse{0}, mouseAtLatch{0}, mouseDelta{0}, mouseMotion{0};
    glm::vec2 wheelLive{0}, wheel{0};
    std::vector<Touch> liveTouches, touches;
    /// Fingers that lifted before any frame saw them: shown down for one frame, then lifted.
    std::vector<std::int64_t> pendingLifts;
    std::string textLive, text;
    InputDevice device = InputDevice::KeyboardMouse;
    bool stepRanSinceLatch = true;
    glm::vec2 motors{0};
    float pulseStrength = 0, pulseFade = 0, pulseTime = 0;
    bool pulsing = false;
};

State& state();
/// Sets a control's live value, noting a press or release when it crosses one half.
void setControl(std::string_view path, float value);
/// Notes the device family just used, raising the change event when it differs.
void noteDevice(InputDevice device);
void latch();
void notePhysicsStep();
void setTouch(std::int64_t id, glm::vec2 position, bool down);
/// Engine-internal: advances the fading pulse; returns the motor levels to apply.
glm::vec2 stepRumble(float dt);

} // namespace fm::input
