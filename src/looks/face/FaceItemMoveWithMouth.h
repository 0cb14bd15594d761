#pragma once
// FaceItemMoveWithMouth: on a worn item round the mouth (a beard, a mask), squashes the item in step
// with each spoken word, so it seems to move with the jaw.
#include "engine/scene/Behaviour.h"

namespace fm {

class FaceItemMoveWithMouth : public Behaviour {
public:
    /// Squash only, without sliding sideways.
    bool scaleOnly = false;
    FIELDS(scaleOnly)
    RoutineHandle running;

    /// Starts the squash again from its rest pose.
    void openMouth();

private:
    Routine squash();
};

} // namespace fm
