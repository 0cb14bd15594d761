#pragma once
#include "engine/scene/Behaviour.h"

namespace fm {

/// The local or remote player character's movement and condition. Its walking, swimming and
/// condition join in their own files; the camera already asks it the few things below.
class CharMovement : public Behaviour {
public:
    /// True while the character swims with its head under the surface.
    bool underWater = false;
    FIELDS(underWater)

    /// Holds the character still while the fly camera roams, and lets it go again.
    void lockCharOnFreeCam();
    void unlocklockCharOnFreeCam();
    /// True when the hat slot holds this player's diving helmet.
    bool wearingDivingHelmet() const;
};

} // namespace fm
