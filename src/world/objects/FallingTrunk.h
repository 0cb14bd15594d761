#pragma once
// FallingTrunk: what is left standing for a moment when a tree is felled. It shows the felled tree's
// own look, tips it over away from the camera with a quickening fall, lands with a puff of dust and a
// small shake for a viewer close by, rests, then sinks into the ground and goes. It is made on every
// peer from the tile alone (yaw and scale drawn as the tree's view drew them), so nothing is sent.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

struct TileObjectSettings;

class FallingTrunk : public Behaviour {
public:
    /// Seconds from standing to lying; the fall quickens as a real trunk does.
    float fallSeconds = 1.3f;
    /// Seconds it lies before sinking away, and how long the sinking takes.
    float restSeconds = 1.0f, sinkSeconds = 0.7f;
    /// The degrees it tips over by: a little short of flat, as a crown props it up.
    float fallDegrees = 84;
    /// Effect number (effects table) and amount of the dust where it lands.
    int landingEffect = 4, landingAmount = 18;
    /// Trauma added to a camera within `shakeReach` world units when it lands.
    float landingShake = 0.25f, shakeReach = 24;
    FIELDS(fallSeconds, restSeconds, sinkSeconds, fallDegrees, landingEffect, landingAmount, landingShake, shakeReach)

    /// Shows the look of `rules` under this object and starts the fall toward `away` (horizontal).
    void fallFrom(const TileObjectSettings& rules, vec3 away);
    bool landed() const { return landed_; }

private:
    Routine fall(vec3 axis, float height);
    void land(vec3 axis, float height);
    bool landed_ = false;
};

} // namespace fm
