#pragma once
// FitWidthToScreen: keeps a window no wider than what holds it, less a margin each side. A window laid
// out for 16:9 narrows on a 4:3 tablet, its stretching parts giving up the width, and grows back to
// its own width on a wider screen.
#include "engine/scene/Behaviour.h"

namespace fm {

class FitWidthToScreen : public Behaviour {
public:
    /// The window's own width, and the room it leaves each side when the screen is narrower.
    float widest = 0, margin = 16;
    FIELDS(widest, margin)

    /// Sets the width for the screen now.
    void fit();

    void onCreate() override;
    void onLateFrame() override { fit(); }
};

} // namespace fm
