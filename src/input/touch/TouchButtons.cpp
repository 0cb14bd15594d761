/*
 * Turns pointer events into game input: a button's presses go through its sender to a simulated
 * control, while the drag area writes straight into the look delta shared through InputMaster.
 */
#include "input/touch/TouchButtons.h"

#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"

namespace fm {

void KeyOnScreenButtonSender::send(float value) const {
    if (!controlPathInternal.empty()) Input::simulate(controlPathInternal, value);
}

void KeyOnScreenButton::onPointerDown(const PointerEvent&) {
    // Release, press, release, press: a press registers even if the control was left down.
    if (!sender) return;
    for (float v : {0.0f, 1.0f, 0.0f, 1.0f}) sender->send(v);
}

void KeyOnScreenButton::onPointerUp(const PointerEvent&) {
    if (sender) sender->send(0);
}

void XYMouse::onPointerDown(const PointerEvent&) { InputMaster::xyMouseDelta = glm::vec2{0}; }
void XYMouse::onPointerUp(const PointerEvent&) { InputMaster::xyMouseDelta = glm::vec2{0}; }
// Each drag event replaces the last delta rather than adding to it; 32 pixels give 32 * 0.0625 =
// 2.
void XYMouse::onDrag(const PointerEvent& e) { InputMaster::xyMouseDelta = e.delta * 0.0625f; }

REGISTER_BEHAVIOUR(KeyOnScreenButtonSender)
REGISTER_BEHAVIOUR(KeyOnScreenButton)
REGISTER_BEHAVIOUR(XYMouse)

} // namespace fm
