#pragma once
// ButtonAnimation: a window button swells a little while the pointer or the controller rests on it,
// shrinks back when it leaves, and dips and springs back when pressed, each along a shared curve of
// the HUD's look. The button (InvButton) drives it.
#include "engine/scene/Behaviour.h"

namespace fm {

class ButtonAnimation : public Behaviour {
public:
    bool hovering = false;
    bool playingPressAnimation = false;

    void hoverOver();
    void rollOut();
    void press();
    void onDisable() override;

    /// The button's scale `t` (0..1) into each motion.
    static float hoverScale(float t);
    static float rollOutScale(float t);
    static float pressScale(float t);

private:
    void stopAll();
    void setScale(float s);
    Routine animate(float seconds, float (*scaleAt)(float), bool endsPress);
};

} // namespace fm
