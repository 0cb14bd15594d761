// Turns the platform's events into control values, and latches them once a frame, before any
// behaviour runs. Also opens gamepads as they connect and drives their two rumble motors.
#include "engine/core/Module.h"
#include "engine/core/Time.h"
#include "engine/input/ControlNames.h"
#include "engine/input/Gestures.h"
#include "engine/input/InputState.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cmath>

namespace fm {
namespace {

// The one open controller, or null. Axis events from other controllers are dropped by comparing
// with it.
SDL_GameController* gamepad = nullptr;
constexpr float stickDeadZone = 0.125f;

float windowHeight() { return float(Window::size().y); }

/// Window pixels with y upward; the platform counts from the top in window (not drawable) units.
glm::vec2 fromPlatform(int x, int y) {
    int ww = 0, wh = 0;
    SDL_Window* w = SDL_GetMouseFocus();
    glm::vec2 scale{1};
    if (w) {
        SDL_GetWindowSize(w, &ww, &wh);
        glm::ivec2 d = Window::size();
        // With a window of 800 by 600 units and a size of 1600 by 1200 pixels the scale is 2, so a
        // y of 100 from the top becomes 1200 - 200 = 1000. Without mouse focus the scale stays 1.
        if (ww > 0 && wh > 0) scale = {float(d.x) / ww, float(d.y) / wh};
    }
    return {x * scale.x, windowHeight() - y * scale.y};
}

void openGamepads() {
    // Keeps the current controller when another one connects; otherwise the first that opens is
    // taken, and one that fails to open is passed over.
    if (gamepad) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (gamepad = SDL_GameControllerOpen(i))) return;
}

void setStick(const char* xPath, const char* yPath, Sint16 rawX, Sint16 rawY) {
    // The platform's y axis grows downward, so it is negated to make up positive.
    glm::vec2 v{rawX / 32767.0f, -rawY / 32767.0f};
    float length = glm::length(v);
    // Radial dead zone, rescaled so that the stick still reaches full travel.
    v = length < stickDeadZone ? glm::vec2(0)
                               : v / length * std::min(1.0f, (length - stickDeadZone) / (1 - stickDeadZone));
    input::setControl(xPath, v.x);
    input::setControl(yPath, v.y);
    // A stick resting inside the dead zone reports zero and so does not take the prompts away from
    // another device. Past it, a length of 0.5 becomes 0.375 / 0.875, about 0.43.
    if (v != glm::vec2(0)) input::noteDevice(InputDevice::Gamepad);
}

void readAxis(const SDL_ControllerAxisEvent& e) {
    SDL_GameController* c = SDL_GameControllerFromInstanceID(e.which);
    if (!c || c != gamepad) return;
    // The event names one axis, but all six are read again, because the radial dead zone needs
    // both halves of a stick. Setting an unchanged value notes no press or release.
    auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a); };
    setStick("<Gamepad>/leftStick/x", "<Gamepad>/leftStick/y", axis(SDL_CONTROLLER_AXIS_LEFTX),
             axis(SDL_CONTROLLER_AXIS_LEFTY));
    setStick("<Gamepad>/rightStick/x", "<Gamepad>/rightStick/y", axis(SDL_CONTROLLER_AXIS_RIGHTX),
             axis(SDL_CONTROLLER_AXIS_RIGHTY));
    float lt = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) / 32767.0f, rt = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / 32767.0f;
    input::setControl("<Gamepad>/leftTrigger", lt);
    input::setControl("<Gamepad>/rightTrigger", rt);
    // The threshold keeps a trigger that rests slightly off zero from switching the device in use.
    if (lt > 0.2f || rt > 0.2f) input::noteDevice(InputDevice::Gamepad);
}

void readKey(const SDL_KeyboardEvent& e, bool down) {
    if (e.repeat) return;
    std::string_view name = input::keyNameOfScancode(e.keysym.scancode);
    // A key without a name changes neither a control nor the device in use.
    if (name.empty()) return;
    input::setControl(Input::keyPath(name), down ? 1.0f : 0.0f);
    input::noteDevice(InputDevice::KeyboardMouse);
}

void readMouseButton(const SDL_MouseButtonEvent& e, bool down) {
    if (e.which == SDL_TOUCH_MOUSEID) return; // fingers arrive as touches
    const char* path = e.button == SDL_BUTTON_LEFT     ? "<Mouse>/leftButton"
                       : e.button == SDL_BUTTON_RIGHT  ? "<Mouse>/rightButton"
                       : e.button == SDL_BUTTON_MIDDLE ? "<Mouse>/middleButton"
                                                       : nullptr;
    if (path) input::setControl(path, down ? 1.0f : 0.0f);
    input::noteDevice(InputDevice::KeyboardMouse);
}

void readFinger(const SDL_TouchFingerEvent& e, bool down) {
    glm::ivec2 size = Window::size();
    // Finger positions come as fractions of the window from its top left: (0.25, 0.25) in 800 by
    // 600 pixels becomes (200, 450).
    input::setTouch(std::int64_t(e.fingerId), {e.x * size.x, (1 - e.y) * size.y}, down);
}

void readEvent(const SDL_Event& e) {
    auto& s = input::state();
    switch (e.type) {
    case SDL_KEYDOWN:
        readKey(e.key, true);
        break;
    case SDL_KEYUP:
        readKey(e.key, false);
        break;
    case SDL_MOUSEMOTION:
        // The platform also reports fingers as a mouse; letting those through would move the mouse
        // and flip the device in use during a touch.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::simulateMouse(fromPlatform(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        readMouseButton(e.button, true);
        break;
    case SDL_MOUSEBUTTONUP:
        readMouseButton(e.button, false);
        break;
    case SDL_MOUSEWHEEL:
        s.wheelLive += glm::vec2(e.wheel.preciseX, e.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    // A moving finger is a touching one, so motion is passed on as down.
    case SDL_FINGERMOTION:
        readFinger(e.tfinger, true);
        break;
    case SDL_FINGERUP:
        readFinger(e.tfinger, false);
        break;
    case SDL_TEXTINPUT:
        s.textLive += e.text.text;
        break;
    case SDL_CONTROLLERDEVICEADDED:
        openGamepads();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Only the loss of our own controller matters. The pointer must be null before the search
        // for a replacement, which returns at once while one is set.
        if (gamepad && SDL_GameControllerFromInstanceID(e.cdevice.which) == gamepad) {
            SDL_GameControllerClose(gamepad);
            gamepad = nullptr;
            openGamepads();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        std::string_view path = input::gamepadButtonPath(e.cbutton.button);
        if (!path.empty()) input::setControl(path, e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
        input::noteDevice(InputDevice::Gamepad);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        readAxis(e.caxis);
        break;
    default:
        break;
    }
}

class InputModule final : public EngineModule {
public:
    std::string_view name() const override { return "input"; }
    int order() const override { return -90; }

    bool init(const EngineConfig&) override {
        // Events arrive as untyped pointers, and the cast relies on the window sending the
        // platform's own event type.
        subscription_ =
            Window::rawEvents().subscribe([](const void* e) { readEvent(*static_cast<const SDL_Event*>(e)); });
        openGamepads();
        // Typing is off until a text field takes focus, so phones keep their keyboard hidden.
        Input::setTextInputActive(false);
        return true;
    }
    void shutdown() override {
        // Unsubscribed first, so that no event can change the store or open a controller once the
        // rest is torn down.
        Window::rawEvents().unsubscribe(subscription_);
        if (gamepad) SDL_GameControllerClose(gamepad);
        gamepad = nullptr;
        Input::resetDevices();
    }
    void beginFrame() override {
        // The order matters: gestures read what the latch has just published, so running them
        // first would make them a frame late.
        input::latch();
        Gestures::update();
        // Stepped even with no controller, so a pulse fades on time and does not wait for one to
        // connect.
        glm::vec2 motors = input::stepRumble(Time::unscaledDelta());
        if (gamepad) {
            // Renewed every frame for a little longer than one, so motors stop by themselves if we stall.
            SDL_GameControllerRumble(gamepad, Uint16(motors.x * 0xffff), Uint16(motors.y * 0xffff), 200);
        }
    }
    // Lets the next latch drop the step flags; without it, a press would stay visible to every
    // later physics step.
    void physicsStep() override { input::notePhysicsStep(); }
    // Setting the motors directly also ends a running pulse, which would otherwise go on into the
    // next scene.
    void sceneCleared() override { Input::setRumble(0, 0); }

private:
    Subscription subscription_ = 0;
};
REGISTER_ENGINE_MODULE(InputModule)

} // namespace

bool Input::gamepadConnected() { return gamepad != nullptr; }

void Input::setTextInputActive(bool active) {
    // Without the video subsystem there is no text input to switch, so the call does nothing.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace fm
