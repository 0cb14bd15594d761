#pragma once
// MenuKeys: the keys and pad buttons that work every window. The cancel key (Escape, the pad's east
// button) presses the active close button; the confirm key (Enter, the pad's south button) confirms
// the selected button, or presses the active confirm button when none is selected; the pad's d-pad
// and left stick move the selection between buttons, one step per push.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class MenuKeys : public Behaviour {
public:
    /// Stick travel that counts as a push.
    float stickPush = 0.6f;
    FIELDS(stickPush)

    void onFrame() override;

private:
    /// This frame's navigation push, (0, 0) when none began.
    vec2 push();
    vec2 lastStick_{0};
};

} // namespace fm
