#pragma once
// FitWidthToScreen: keeps a window no wider than what holds it, less a margin each side, by drawing it
// smaller. A window laid out for 16:9 shrinks whole on a 4:3 tablet, every part where it was and no
// part squeezed onto another, and is drawn at its own size again on a wider screen.
#include "engine/scene/Behaviour.h"

namespace fm {

class FitWidthToScreen : public Behaviour {
public:
    /// The room the window leaves each side when the screen is narrower than it.
    float margin = 16;
    FIELDS(margin)

    /// Sets the scale for the screen now.
    void fit();

    void onCreate() override { fit(); }
    void onLateFrame() override { fit(); }
};

} // namespace fm
