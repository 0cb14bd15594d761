#pragma once
// ReleaseBug: what every peer sees when a player lets a catch go instead of keeping it. A fish leaps
// from the player's hands in an arc, dives into the water with a splash and swims off, shrinking
// away; a bug runs or flies off. Each peer makes its own from the player's release call; nothing of
// it is shared.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace fm {

class ReleaseBug : public Behaviour {
public:
    /// Where a released bug model is placed, by its manner of moving.
    Ref<Object> flyingBugTrans, crawlingBugTrans;
    /// The carrier of the fish model, and the model's own place.
    Ref<Object> fishEscapeTrans, fishDummy;
    FIELDS(flyingBugTrans, crawlingBugTrans, fishEscapeTrans, fishDummy)

    void setUpForBug(int bugId);
    void setUpForFish(int fishId);
    void destroySelf();
    /// The height the fish dives to and the height of its splash, over a pond or elsewhere.
    static float waterLevelAt(vec3 at, bool& overPond, float& splashHeight);

private:
    Routine fishJump();
};

} // namespace fm
