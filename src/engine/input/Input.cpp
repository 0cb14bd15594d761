/*
 * Holds all device state in one store with a live side and a latched side. Events and simulated
 * input change the live side through the same few functions, and the latch copies it once a frame
 * into what held, pressed, released, touches and text report. Physics steps get press flags of
 * their own, which last until a step has run.
 */
#include "engine/input/InputState.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace fm {
namespace input {

State& state() {
    static State s;
    return s;
}

// The edge flags add up until the next latch, so 0, 1, 0 within one frame leaves both a press and
// a release although the control ends up at rest. The size of the value counts, not its sign: an
// axis at -0.7 is down, and a jump from there to 0.7 is no new press.
void setControl(std::string_view path, float value) {
    auto& controls = state().controls;
    auto it = controls.find(path);
    if (it == controls.end()) it = controls.emplace(std::string(path), ControlState{}).first;
    ControlState& c = it->second;
    c.value = value;
    bool down = std::abs(value) >= 0.5f;
    if (down && !c.down) c.sawPress = true;
    if (!down && c.down) c.sawRelease = true;
    c.down = down;
}

void noteDevice(InputDevice device) {
    if (state().device == device) return;
    // Stored before the event is raised, so a handler that asks for the last device gets the new
    // one.
    state().device = device;
    Input::deviceChanged().raise(device);
}

void latch() {
    State& s = state();
    // Read before the flag is cleared below; it tells whether the step flags have already been
    // offered to a physics step.
    bool freshStep = s.stepRanSinceLatch;
    for (auto& [path, c] : s.controls) {
        c.pressed = c.sawPress;
        c.released = c.sawRelease;
        c.heldSeen = c.down;
        // A press latched in frame 1, which runs no step, is carried into frame 2; if a step runs
        // there, the latch of frame 3 drops it unless there was a new press.
        c.stepPressed = c.pressed || (!freshStep && c.stepPressed);
        c.stepReleased = c.released || (!freshStep && c.stepReleased);
        c.sawPress = c.sawRelease = false;
    }
    s.stepRanSinceLatch = false;
    s.mouseDelta = s.mouseMotion;
    s.mouseMotion = {0, 0};
    s.mouseAtLatch = s.mouse;
    s.wheel = s.wheelLive;
    s.wheelLive = {0, 0};
    s.text = std::move(s.textLive);
    // A moved-from string has unspecified contents, so it is emptied explicitly before new text is
    // appended.
    s.textLive.clear();

    // Fingers that lifted last frame go; the others report their movement since then.
    std::vector<Touch> next;
    for (auto& live : s.liveTouches) {
        Touch t = live;
        auto old = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& o) { return o.id == t.id; });
        // An id that ended last frame and shows up again counts as a new finger, so it begins
        // afresh with no delta.
        bool known = old != s.touches.end() && old->phase != TouchPhase::Ended;
        t.delta = known ? t.position - old->position : glm::vec2(0);
        if (t.phase != TouchPhase::Ended)
            t.phase =
                !known ? TouchPhase::Began : (t.delta != glm::vec2(0) ? TouchPhase::Moved : TouchPhase::Stationary);
        next.push_back(t);
    }
    // Ended touches are removed before pending lifts are marked; the other way round, a quick tap
    // would vanish before its end was shown. Such a finger is Began in one latch, is then marked
    // here, and is Ended in the next.
    std::erase_if(s.liveTouches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto id : s.pendingLifts)
        for (auto& t : s.liveTouches)
            if (t.id == id) t.phase = TouchPhase::Ended;
    s.pendingLifts.clear();
    // Replaced only after the loop, which needs the previous frame's list to work out deltas and
    // phases.
    s.touches = std::move(next);
    // Raised last, so handlers see a fully latched frame.
    if (!s.text.empty()) Input::textTyped().raise(s.text);
}

void notePhysicsStep() { state().stepRanSinceLatch = true; }

void setTouch(std::int64_t id, glm::vec2 position, bool down) {
    noteDevice(InputDevice::Touch);
    auto& live = state().liveTouches;
    auto it = std::find_if(live.begin(), live.end(), [&](const Touch& t) { return t.id == id; });
    if (it == live.end()) {
        // A lift for a finger not in the list, as after a reset, has nothing to end.
        if (!down) return;
        live.push_back({id, position, {0, 0}, TouchPhase::Began});
        return;
    }
    it->position = position;
    // A finger that lifts in the frame it landed is still seen down for one frame, so that a quick tap
    // presses and releases like any other.
    bool seen = std::any_of(state().touches.begin(), state().touches.end(),
                            [&](const Touch& t) { return t.id == id && t.phase != TouchPhase::Ended; });
    if (down)
        it->phase = TouchPhase::Moved;
    else if (!seen)
        state().pendingLifts.push_back(id);
    else
        it->phase = TouchPhase::Ended;
}

} // namespace input

using input::state;

namespace {
const input::ControlState* find(std::string_view path) {
    auto it = state().controls.find(path);
    return it == state().controls.end() ? nullptr : &it->second;
}
} // namespace

// Returns the live value, whereas held and pressed return what the last latch published. A path
// that was never set reads as 0.
float Input::value(std::string_view path) {
    auto* c = find(path);
    return c ? c->value : 0.0f;
}
bool Input::held(std::string_view path) {
    auto* c = find(path);
    return c && c->heldSeen;
}
bool Input::pressed(std::string_view path) {
    auto* c = find(path);
    return c && (Time::inPhysicsStep() ? c->stepPressed : c->pressed);
}
bool Input::released(std::string_view path) {
    auto* c = find(path);
    return c && (Time::inPhysicsStep() ? c->stepReleased : c->released);
}

std::string Input::keyPath(std::string_view key) { return "<Keyboard>/" + std::string(key); }
bool Input::keyHeld(std::string_view key) { return held(keyPath(key)); }
bool Input::keyPressed(std::string_view key) { return pressed(keyPath(key)); }
bool Input::keyReleased(std::string_view key) { return released(keyPath(key)); }

namespace {
const char* mouseButtonPath(int button) {
    static const char* paths[] = {"<Mouse>/leftButton", "<Mouse>/rightButton", "<Mouse>/middleButton"};
    // An index outside 0 to 2 gives a path that no mouse event sets, so it reads as not pressed
    // instead of running past the array.
    return button >= 0 && button < 3 ? paths[button] : "<Mouse>/none";
}
} // namespace

glm::vec2 Input::mousePosition() { return state().mouseAtLatch; }
glm::vec2 Input::mouseDelta() { return state().mouseDelta; }
glm::vec2 Input::wheel() { return state().wheel; }
bool Input::mouseHeld(int button) { return held(mouseButtonPath(button)); }
bool Input::mousePressed(int button) { return pressed(mouseButtonPath(button)); }
bool Input::mouseReleased(int button) { return released(mouseButtonPath(button)); }

const std::vector<Touch>& Input::touches() { return state().touches; }

glm::vec2 Input::leftStick() { return {value("<Gamepad>/leftStick/x"), value("<Gamepad>/leftStick/y")}; }
glm::vec2 Input::rightStick() { return {value("<Gamepad>/rightStick/x"), value("<Gamepad>/rightStick/y")}; }
float Input::leftTrigger() { return value("<Gamepad>/leftTrigger"); }
float Input::rightTrigger() { return value("<Gamepad>/rightTrigger"); }

const std::string& Input::typedText() { return state().text; }
Event<const std::string&>& Input::textTyped() {
    static Event<const std::string&> e;
    return e;
}

InputDevice Input::lastDevice() { return state().device; }
Event<InputDevice>& Input::deviceChanged() {
    static Event<InputDevice> e;
    return e;
}

// Only gamepad paths change the device in use; a simulated key or mouse button leaves it as it
// was.
void Input::simulate(std::string_view path, float value) {
    input::setControl(path, value);
    if (path.starts_with("<Gamepad>")) input::noteDevice(InputDevice::Gamepad);
}
void Input::simulateMouse(glm::vec2 position) {
    // Motion adds up until the latch: moves from 10 to 15 and then to 12 give a delta of 2.
    state().mouseMotion += position - state().mouse;
    state().mouse = position;
    input::noteDevice(InputDevice::KeyboardMouse);
}
void Input::simulateWheel(glm::vec2 notches) { state().wheelLive += notches; }
void Input::simulateTouch(std::int64_t id, glm::vec2 position, bool down) { input::setTouch(id, position, down); }
void Input::simulateText(std::string_view utf8) { state().textLive += utf8; }

void Input::resetDevices() {
    input::State& s = state();
    // Entries are overwritten in place, which also drops presses not yet latched and reports no
    // release for controls that were down. The mouse position and the device in use are kept.
    for (auto& [path, c] : s.controls) c = input::ControlState{};
    s.liveTouches.clear();
    s.touches.clear();
    s.pendingLifts.clear();
    s.mouseDelta = s.mouseMotion = s.wheel = s.wheelLive = {0, 0};
    s.text.clear();
    s.textLive.clear();
    s.pulsing = false;
    s.motors = {0, 0};
}

} // namespace fm
