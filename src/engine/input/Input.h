#pragma once
// Input: the raw state of every device, read by path. A control path names a device and a control
// ("<Keyboard>/e", "<Mouse>/leftButton", "<Gamepad>/leftStick/x"). Each control has a value (0..1
// for buttons, -1..1 for stick axes); "pressed" is true for exactly one frame after it went down,
// for every reader, and is never consumed. Inside a physics step, "pressed" means pressed since the
// last frame that ran a physics step, so a press is never lost when a frame runs no step.
//
// Positions are in window pixels with y upward (origin at the bottom left), for mouse and touch alike.
// Simulated controls set any path's value from code (on-screen buttons, tests, scripted play); the
// change is seen from the next frame, and 0,1,0,1 set within one frame yields a press.
#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t id = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    TouchPhase phase = TouchPhase::Began;
};

/// The family of device the player touched last; it decides between pointer and controller prompts.
enum class InputDevice { KeyboardMouse, Gamepad, Touch };

class Input {
public:
    // --- Any control by path
    static float value(std::string_view path);
    static bool held(std::string_view path);
    static bool pressed(std::string_view path);
    static bool released(std::string_view path);

    // --- Keyboard by key name ("e", "space", "leftCtrl", "f12", "upArrow", "1")
    static bool keyHeld(std::string_view key);
    static bool keyPressed(std::string_view key);
    static bool keyReleased(std::string_view key);
    /// Every known key name, for binding screens.
    static std::vector<std::string> keyNames();

    // --- Mouse: 0 left, 1 right, 2 middle
    static glm::vec2 mousePosition();
    static glm::vec2 mouseDelta();
    /// Wheel movement this frame, in notches; y positive away from the player.
    static glm::vec2 wheel();
    static bool mouseHeld(int button);
    static bool mousePressed(int button);
    static bool mouseReleased(int button);

    // --- Touch: the fingers down this frame, plus those that lifted (phase Ended) for one frame
    static const std::vector<Touch>& touches();

    // --- Gamepad (the first one connected)
    static bool gamepadConnected();
    static glm::vec2 leftStick();
    static glm::vec2 rightStick();
    static float leftTrigger();
    static float rightTrigger();
    /// Sets the two motors (low and high frequency, 0..1) until changed.
    static void setRumble(float low, float high);
    /// A pulse of `strength` that fades to nothing in about 1 / fadeSpeed seconds.
    static void rumblePulse(float strength, float fadeSpeed);
    static glm::vec2 rumble();

    // --- Text typed this frame (UTF-8), for focused text fields
    static const std::string& typedText();
    static void setTextInputActive(bool active);
    static Event<const std::string&>& textTyped();

    // --- Which device is in use
    static InputDevice lastDevice();
    static bool mouseInUse() { return lastDevice() != InputDevice::Gamepad; }
    static Event<InputDevice>& deviceChanged();

    // --- Simulation (on-screen buttons, tests, scripted play)
    static void simulate(std::string_view path, float value);
    static void simulateMouse(glm::vec2 position);
    static void simulateWheel(glm::vec2 notches);
    static void simulateTouch(std::int64_t id, glm::vec2 position, bool down);
    static void simulateText(std::string_view utf8);
    /// Returns every control to rest: values 0, no press, no touches, motors off.
    static void resetDevices();

    // --- Names
    /// What to show the player for a binding: "LMB", "RMB", "MMB", "E", "Space", "A".
    static std::string displayName(std::string_view path);
    /// "<Keyboard>/e" for "e".
    static std::string keyPath(std::string_view key);
};

} // namespace fm
