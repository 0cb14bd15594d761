/*
 * Turns the finger's offset from the area's centre, or the Gestures stick when no finger holds it,
 * into a value, and places the knob from it each frame.
 */
#include "engine/ui/Joystick.h"

#include "engine/input/Gestures.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"

namespace fm {

void Joystick::follow(glm::vec2 screen) {
    auto* area = get<UiRect>();
    if (!area || range <= 0) return;
    glm::vec2 offset = area->worldToLocal(screen) - area->localBox().center();
    float length = glm::length(offset);
    // With range 60, a finger 90 to the right is pulled back to 60 and reads 1; one 5 away gives
    // 0.083, which the default dead zone makes zero.
    if (length > range) offset *= range / length;
    value_ = offset / range;
    if (glm::length(value_) < deadZone) value_ = {0, 0};
}

void Joystick::onPointerDown(const PointerEvent& e) {
    touched_ = true;
    follow(e.position);
}

void Joystick::onDrag(const PointerEvent& e) {
    if (touched_) follow(e.position);
}

void Joystick::onPointerUp(const PointerEvent&) {
    touched_ = false;
    value_ = {0, 0};
}

// Lets go of a held finger, so later drags do nothing until a new press.
void Joystick::onDisable() {
    touched_ = false;
    value_ = {0, 0};
}

void Joystick::onFrame() {
    if (!touched_) {
        value_ = Gestures::current().stick;
        if (glm::length(value_) < deadZone) value_ = {0, 0};
    }
    auto* area = get<UiRect>();
    if (UiRect* k = knob.get(); k && area) k->setLocalPosition(area->localBox().center() + value_ * range);
}

REGISTER_BEHAVIOUR(Joystick)

} // namespace fm
