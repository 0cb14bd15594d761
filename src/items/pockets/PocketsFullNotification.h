#pragma once
// PocketsFullNotification: the small "Pockets Full" pop-up above the player when an item does not fit.
#include "engine/scene/Behaviour.h"

namespace fm {

class PocketsFullNotification : public Behaviour {
public:
    /// Shows the pop-up; `holdingButton` keeps it up while the pick-up key is held.
    void showPocketsFull(bool holdingButton);
};

} // namespace fm
