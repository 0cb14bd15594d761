#pragma once
// Damageable: the health of anything that can be hurt: creatures, farm animals, some objects.
#include "engine/scene/Behaviour.h"

namespace fm {

class Damageable : public Behaviour {
public:
    int health = 100;
    int maxHealth = 100;
    FIELDS(health, maxHealth)

    /// Other players cannot hurt it (a player with the PvP switch off).
    bool isFriendly = true;

    /// Takes a hit of `amount` from an attacker.
    void attackAndDoDamage(int amount, Object* attacker);

    /// Requests of the owning player's condition: add to health, set it, set the maximum.
    void CmdChangeHealth(int newHealth);
    void CmdChangeHealthTo(int newHealth);
    void CmdChangeMaxHealth(int newMaxHealth);
};

} // namespace fm
