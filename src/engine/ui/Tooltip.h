#pragma once
// Tooltip: a short text that appears near the pointer after it rests on an element for a moment,
// on a cream card drawn above everything on the element's canvas. One card is shared by every
// tooltip of a canvas and made when first needed.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Pointer.h"

#include <string>

namespace fm {

class Tooltip : public Behaviour, public PointerTarget {
public:
    std::string text;
    float delay = 0.4f;
    FIELDS(text, delay)

    bool showing() const { return showing_; }
    /// The shared card of the canvas this tooltip is on (made if missing).
    Object* card() const;

    void onFrame() override;
    void onDisable() override { hide(); }
    void onPointerEnter(const PointerEvent&) override;
    void onPointerExit(const PointerEvent&) override { hide(); }

private:
    void show();
    void hide();
    bool hovering_ = false, showing_ = false;
    double enteredAt_ = 0;
};

} // namespace fm
