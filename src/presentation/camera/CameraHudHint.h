#pragma once
#include "engine/scene/Behaviour.h"

namespace fm {

/// The HUD hint that shows which camera mode is on and which button swaps it.
class CameraHudHint : public Behaviour {
public:
    /// The mode the hint shows now.
    bool showingFreeCam = false;
    void updateIcon(bool freeCamOn);
};

} // namespace fm
