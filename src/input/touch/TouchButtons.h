#pragma once
// On-screen buttons of touch play. A button presses a virtual keyboard or mouse control through a
// sender, so the actions bound to that control fire exactly as if the key had been pressed; the drag
// area turns a finger's drag into the camera look delta the input facade offers.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Pointer.h"

#include <string>

namespace fm {

/// Owns one virtual control by path and sets its value.
class KeyOnScreenButtonSender : public Behaviour {
public:
    std::string controlPathInternal;
    FIELDS(controlPathInternal)

    void Init(std::string path) { controlPathInternal = std::move(path); }
    void TouchStart() { send(1); }
    void TouchEnd() { send(0); }
    void send(float value) const;
    void onDisable() override { TouchEnd(); }
};

/// A pressable interface element that drives a sender: down presses its control, up releases it.
class KeyOnScreenButton : public Behaviour, public PointerTarget {
public:
    Ref<KeyOnScreenButtonSender> sender;
    FIELDS(sender)

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
};

/// The drag area of the camera: writes the drag delta, in sixteenths of a pixel, into the facade.
class XYMouse : public Behaviour, public PointerTarget {
public:
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onDrag(const PointerEvent& e) override;
};

} // namespace fm
