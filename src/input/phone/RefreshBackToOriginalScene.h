#pragma once
// The reset scene's one behaviour: a frame after it starts, it loads the main scene anew, so a finished
// game comes back to a fresh title menu with every manager built again from scratch.
#include "engine/scene/Behaviour.h"

namespace fm {

class RefreshBackToOriginalScene : public Behaviour {
public:
    /// Leaves the running game for the reset scene (which then brings back the title menu).
    static void enterResetScene();

    void onStart() override;

private:
    Routine reloadMain();
};

} // namespace fm
