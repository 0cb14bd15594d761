#pragma once
// StatusManager: the local player's health and stamina, buffs and fainting. The movement code asks it
// whether the player is fainted or tired and charges stamina for swimming; the bars, buffs, eating
// and fainting join this class in their own files.
#include "engine/scene/Behaviour.h"

namespace fm {

class StatusManager : public Behaviour {
public:
    static StatusManager* manage;

    /// The player lies fainted.
    bool dead = false;
    /// Stamina ran out: the player walks instead of running.
    bool tired = false;
    float stamina = 50;
    FIELDS(dead, tired, stamina)

    void onCreate() override;
    void onDestroy() override;

    /// Adds to stamina (negative to spend).
    void changeStamina(float amount);
    /// Adds to health and stamina.
    void changeStatus(int health, float staminaChange);
    /// The level of an active buff of this type, 0 when it is not active.
    int getBuffLevel(int buffType) const;
    /// Starts or stacks a buff of a kind for `time` seconds at `level`.
    void addBuff(int typeToAdd, int time, int level);
    /// The local player lost health: the bubble bounces, the screen edge reddens, the pad rumbles.
    void takeDamageUIChanges(int amountTaken);
};

} // namespace fm
