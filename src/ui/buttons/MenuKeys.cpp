/*
 * Polls the inputs once a frame and turns them into a press on an InvButton or a call into
 * UiEvents. Cancel comes first and ends the frame's work; otherwise a direction moves the
 * selection, and confirm then acts on whatever is selected after that move.
 */
#include "ui/buttons/MenuKeys.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Events.h"
#include "ui/buttons/InvButton.h"

#include <cmath>

namespace fm {

namespace {
struct Push {
    const char* path;
    vec2 direction;
};
constexpr Push kPushes[] = {
    {"<Gamepad>/dpad/up", {0, 1}},     {"<Gamepad>/dpad/down", {0, -1}},  {"<Gamepad>/dpad/left", {-1, 0}},
    {"<Gamepad>/dpad/right", {1, 0}},  {"<Keyboard>/tab", {0, -1}},       {"<Keyboard>/upArrow", {0, 1}},
    {"<Keyboard>/downArrow", {0, -1}}, {"<Keyboard>/leftArrow", {-1, 0}}, {"<Keyboard>/rightArrow", {1, 0}},
};

bool cancelPressed() { return Input::keyPressed("escape") || Input::pressed("<Gamepad>/buttonEast"); }
bool confirmPressed() { return Input::keyPressed("enter") || Input::pressed("<Gamepad>/buttonSouth"); }

/// A stick position as one of the four directions, or zero inside the dead zone.
vec2 snapStick(vec2 stick, float push) {
    if (std::abs(stick.x) < push && std::abs(stick.y) < push) return vec2(0);
    // With a push of 0.6, a stick at (0.7, 0.5) becomes (1, 0); equal travel on both axes goes to
    // the vertical one.
    return std::abs(stick.x) > std::abs(stick.y) ? vec2(stick.x > 0 ? 1 : -1, 0) : vec2(0, stick.y > 0 ? 1 : -1);
}
} // namespace

vec2 MenuKeys::push() {
    for (const Push& p : kPushes)
        if (Input::pressed(p.path)) return p.direction;
    const vec2 stick = snapStick(Input::leftStick(), stickPush);
    // A held stick gives one push: the next needs another direction, or a return to the dead zone
    // first, which stores zero in lastStick_.
    const bool began = stick != vec2(0) && stick != lastStick_;
    lastStick_ = stick;
    return began ? stick : vec2(0);
}

void MenuKeys::onFrame() {
    if (cancelPressed()) {
        if (InvButton* close = InvButton::activeCloseButton()) close->press();
        return;
    }
    if (const vec2 direction = push(); direction != vec2(0)) UiEvents::navigate(direction);
    if (!confirmPressed()) return;
    // A selection whose object is hidden counts as none, so the confirm button gets the press
    // instead.
    Object* selected = UiEvents::selected();
    if (selected && selected->activeInHierarchy())
        UiEvents::submit();
    else if (InvButton* confirm = InvButton::activeConfirmButton())
        confirm->press();
}

REGISTER_BEHAVIOUR(MenuKeys)

} // namespace fm
