#pragma once
// Joystick: the on-screen stick of touch play. A finger pressed on its area moves the knob within
// `range` (canvas units) and the value follows, -1..1 on each axis; lifting the finger recentres it.
// When no finger holds it, the value is the gamepad stick or the movement keys (Gestures), so walking
// code reads one stick on every device, and the knob shows what they do.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Pointer.h"

namespace fm {

class UiRect;

class Joystick : public Behaviour, public PointerTarget {
public:
    Ref<UiRect> knob;
    float range = 60;
    /// Below this share of the range the stick reads zero.
    float deadZone = 0.1f;
    FIELDS(knob, range, deadZone)

    glm::vec2 value() const { return value_; }
    bool touched() const { return touched_; }

    void onFrame() override;
    void onDisable() override;
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    void follow(glm::vec2 screen);
    glm::vec2 value_{0};
    bool touched_ = false;
};

} // namespace fm
