#pragma once
// DealFireDamage: on a trigger volume (flames, embers, a burning weapon's edge), sets alight whatever
// with health touches it. The host lights it directly; a client asks the host through its own player.
#include "engine/scene/Behaviour.h"

namespace fm {

class DealFireDamage : public Behaviour {
public:
    /// Authored for hotter fires; no rule reads it yet.
    int additionalDamage = 0;
    FIELDS(additionalDamage)

    void onTriggerEnter(Collider& other) override;
};

} // namespace fm
