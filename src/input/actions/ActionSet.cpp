/*
 * Turns raw device controls into the value, phase and trigger of named actions. The read methods
 * call refresh(), which evaluates an action at most once per frame and keeps the result, so a
 * binding or map changed after the first read shows from the next frame on. evaluate() picks the
 * strongest binding, then moves the phase between Waiting, Started and Performed.
 */
#include "input/actions/ActionSet.h"

#include "engine/assets/Json.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <cmath>

namespace fm {

glm::vec2 readControl(std::string_view path) {
    if (path == "<Mouse>/position") return Input::mousePosition();
    if (path == "<Mouse>/scroll") return Input::wheel();
    if (path == "<Mouse>/delta") return Input::mouseDelta();
    if (path == "<Gamepad>/leftStick") return Input::leftStick();
    if (path == "<Gamepad>/rightStick") return Input::rightStick();
    if (path == "<Gamepad>/dpad")
        return {Input::value("<Gamepad>/dpad/right") - Input::value("<Gamepad>/dpad/left"),
                Input::value("<Gamepad>/dpad/up") - Input::value("<Gamepad>/dpad/down")};
    // A plain control puts its reading in x, which is where readFloat() and the binding's scale
    // look for it.
    return {Input::value(path), 0};
}

namespace {

constexpr float pressPoint = 0.5f;

/// The vector of the composite whose head is at `head`: right minus left, up minus down.
glm::vec2 compositeValue(const std::vector<InputBinding>& bindings, std::size_t head) {
    glm::vec2 v{0};
    // Parts belong to the head only while they follow it without a gap; the first binding that is
    // not a part ends the composite.
    for (std::size_t i = head + 1; i < bindings.size() && bindings[i].isPart(); ++i) {
        float x = Input::value(bindings[i].effectivePath());
        const std::string& part = bindings[i].part;
        if (part == "up")
            v.y += x;
        else if (part == "down")
            v.y -= x;
        else if (part == "left")
            v.x -= x;
        else if (part == "right")
            v.x += x;
    }
    // Keeps diagonals no stronger than straight directions: up and right together give (1, 1),
    // shortened to about (0.71, 0.71). Vectors of length 1 or less pass unchanged, so partial
    // readings keep their strength.
    float length = glm::length(v);
    return length > 1 ? v / length : v;
}

} // namespace

bool InputAction::enabled() const { return map_ && map_->enabled; }

bool InputAction::triggered() {
    refresh();
    return triggered_;
}

ActionPhase InputAction::phase() {
    refresh();
    return phase_;
}

glm::vec2 InputAction::readVector() {
    refresh();
    return value_;
}

float InputAction::readFloat() {
    refresh();
    return value_.x;
}

void InputAction::refresh() {
    if (frame_ == Time::frameCount()) return;
    frame_ = Time::frameCount();
    if (!enabled()) {
        triggered_ = false;
        phase_ = ActionPhase::Waiting;
        value_ = glm::vec2{0};
        // With the press forgotten, a control still down when the map is enabled again counts as a
        // new one, and its hold time starts over.
        wasActuated_ = false;
        return;
    }
    evaluate();
}

bool InputAction::anyPressedThisFrame() const {
    for (auto& b : bindings)
        if (!b.composite.size() && !b.effectivePath().empty() && Input::pressed(b.effectivePath())) return true;
    return false;
}

void InputAction::evaluate() {
    // The strongest binding wins: its vector for value actions, its actuation for buttons.
    glm::vec2 best{0};
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& b = bindings[i];
        if (b.isPart()) continue;
        glm::vec2 v = !b.composite.empty()
                          ? compositeValue(bindings, i)
                          : (b.effectivePath().empty() ? glm::vec2{0} : readControl(b.effectivePath()));
        // Scale works on x alone and drops y: a key with scale 4 yields (4, 0), which also
        // outweighs a key with scale 2 held at the same time.
        if (type == ActionType::Value && b.scale != 1 && v.x != 0) v = glm::vec2{b.scale * v.x, 0};
        if (glm::length(v) > glm::length(best)) best = v;
    }
    value_ = best;
    // The second test catches a tap already released by the time the button is read, when its
    // value is back at 0.
    bool actuated = glm::length(best) >= pressPoint || (type == ActionType::Button && anyPressedThisFrame());
    double now = Time::time();
    // Hold time runs from the first evaluation that sees the control down. With holdSeconds 0.5
    // and a press seen at 10.0, the phase is Started until 10.5, then Performed with one trigger,
    // and stays Performed until release.
    if (actuated && !wasActuated_) actuatedSince_ = now;
    ActionPhase before = phase_;
    triggered_ = false;
    if (!actuated) {
        phase_ = ActionPhase::Waiting;
    } else if (before == ActionPhase::Performed) {
        phase_ = ActionPhase::Performed;
    } else if (holdSeconds <= 0 || now - actuatedSince_ >= holdSeconds) {
        phase_ = ActionPhase::Performed;
        triggered_ = true;
    } else {
        phase_ = ActionPhase::Started;
    }
    // A press and release inside one frame still fires once.
    if (type == ActionType::Button && holdSeconds <= 0 && !wasActuated_ && anyPressedThisFrame()) triggered_ = true;
    wasActuated_ = actuated;
}

InputAction* ActionMap::find(std::string_view actionName) const {
    for (auto& a : actions)
        if (a->name == actionName) return a.get();
    return nullptr;
}

void ActionMap::disable() { enabled = false; }

InputAction& ActionMap::add(std::string actionName, ActionType type) {
    auto action = std::make_unique<InputAction>();
    action->name = std::move(actionName);
    action->type = type;
    // A plain pointer back to the map, so the map must stay at its address; ActionSet holds maps
    // by unique_ptr, which keeps this valid while its list grows.
    action->map_ = this;
    actions.push_back(std::move(action));
    return *actions.back();
}

ActionMap* ActionSet::findMap(std::string_view mapName) const {
    for (auto& m : maps)
        if (m->name == mapName) return m.get();
    return nullptr;
}

InputAction* ActionSet::findAction(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        ActionMap* m = findMap(nameOrPath.substr(0, slash));
        return m ? m->find(nameOrPath.substr(slash + 1)) : nullptr;
    }
    // A bare name present in several maps resolves to the first of them in definition order.
    for (auto& m : maps)
        if (auto* a = m->find(nameOrPath)) return a;
    return nullptr;
}

int ActionSet::schemeIndex(std::string_view schemeName) const {
    for (std::size_t i = 0; i < schemes.size(); ++i)
        if (schemes[i].name == schemeName) return int(i);
    return -1;
}

void ActionSet::enable() {
    for (auto& m : maps) m->enable();
}

void ActionSet::disable() {
    for (auto& m : maps) m->disable();
}

void ActionSet::removeAllOverrides() {
    for (auto& m : maps)
        for (auto& a : m->actions)
            for (auto& b : a->bindings) b.overridePath.clear();
}

} // namespace fm
