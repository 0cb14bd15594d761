// The two gamepad motors: either set directly, or a fading pulse. A pulse starts at its full
// strength and, each frame, scales what is left by (1 - t), where t grows by frame time x fade speed;
// so it ends after about 1 / fadeSpeed seconds and falls off faster than linearly.
#include "engine/input/InputState.h"

#include <algorithm>

namespace fm {

void Input::setRumble(float low, float high) {
    auto& s = input::state();
    s.pulsing = false;
    s.motors = {std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f)};
}

void Input::rumblePulse(float strength, float fadeSpeed) {
    auto& s = input::state();
    s.pulsing = true;
    s.pulseStrength = std::clamp(strength, 0.0f, 1.0f);
    s.pulseFade = fadeSpeed;
    s.pulseTime = 0;
    s.motors = {s.pulseStrength, s.pulseStrength};
}

glm::vec2 Input::rumble() { return input::state().motors; }

namespace input {
glm::vec2 stepRumble(float dt) {
    State& s = state();
    if (!s.pulsing) return s.motors;
    if (s.pulseTime >= 1) {
        s.pulsing = false;
        s.motors = {0, 0};
        return s.motors;
    }
    s.pulseStrength *= 1 - std::clamp(s.pulseTime, 0.0f, 1.0f);
    s.motors = {s.pulseStrength, s.pulseStrength};
    s.pulseTime += dt * s.pulseFade;
    return s.motors;
}
} // namespace input

} // namespace fm
