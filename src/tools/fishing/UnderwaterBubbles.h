#pragma once
// UnderwaterBubbles: a few bubbles over something under water that, one by one and at random moments,
// grow, rise to the surface and pop, telling a keen angler where something hides. Only a player whose
// fishing licence is above the first level sees them, and only while the camera is near. Each peer
// runs its own; nothing is shared.
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <vector>

namespace fm {

class UnderwaterBubbles : public Behaviour {
public:
    /// The licence kind of fishing, and the level from which bubbles show.
    static constexpr int fishingLicence = 3, showsAboveLevel = 1;
    /// Beyond this the camera is too far away for new bubbles.
    static constexpr float farDistance = 35;
    /// The water's surface, where bubbles pop.
    static constexpr float surface = 0.6f;

    std::vector<Ref<Object>> bubbles;
    /// Named sound of a bubble popping.
    std::string popSound = "bubblePop";
    FIELDS(bubbles, popSound)

    bool farAway = false;

    void onEnable() override;

private:
    Routine distanceCheck();
    Routine bubbleRoutine(Ref<Object> bubble);
};

} // namespace fm
