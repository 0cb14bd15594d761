#pragma once
// AnimalAI: the creature component of every wild animal, fish, bug, farm animal and pet. Creatures
// come in their own part of the game; until then this holds what the health component asks of one.
#include "engine/net/NetworkBehaviour.h"

namespace fm {

class AnimalAI : public NetworkBehaviour {
public:
    /// Creature kind: index into the animal manager's table of creature templates.
    int animalId = 0;
    /// How dangerous the kind is; hunting experience grows with it.
    int dangerValue = 1000;
    FIELDS(animalId, dangerValue)

    /// The colour variation of this creature, 0 without one.
    int getVariationNo() const;
    /// Push, wider senses, flee or fight back after a hit from `attackedBy`.
    void takeHitAndKnockBack(Object& attackedBy, float knockBackAmount);
    /// The flinch and cry of a living creature that was hit, on every peer.
    void takeAHitLocal();
    /// Stops the navigation agent while stunned, and lets it go again.
    void holdStill(bool still);
};

} // namespace fm
