#pragma once
// MoveInteriorToConsitantY: keeps a room that lies away from the island at its own height. Whatever
// places it (a building moved, a view taken from its pool) gives it only its spot; as it is shown it
// is set to its height, and held there for a second while what it stands on settles.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace fm {

class MoveInteriorToConsitantY : public Behaviour {
public:
    /// The world height the room stands at.
    float yPosToMoveTo = 0;
    FIELDS(yPosToMoveTo)

    /// How long the height is held after the room is shown.
    static constexpr float kHoldSeconds = 1.0f;

    /// Sets the room to its height now (its spot kept).
    void toHeight();

    void onEnable() override;

private:
    Routine hold();
};

} // namespace fm
