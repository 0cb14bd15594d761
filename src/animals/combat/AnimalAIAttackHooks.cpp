// What the creature component asks of its attack component: the target, a target handed over by kin,
// the strike-and-run manner and the prey mask of the difficulty.
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"

namespace fm {

Object* AnimalAI::currentlyAttacking() const { return attacks ? attacks->currentlyAttacking.get() : nullptr; }

void AnimalAI::setCurrentlyAttacking(Object* target) {
    if (!attacks) return;
    attacks->setNewCurrentlyAttacking(target);
    currentlyRunningFrom = {};
}

void AnimalAI::setAttackType(bool attackAndThenRun) {
    if (attacks) attacks->attackAndThenRun = attackAndThenRun;
}

void AnimalAI::SetDifficultyLayer(unsigned mask) {
    if (!attacks) return;
    attacks->myPrey = mask;
    attacks->setNewCurrentlyAttacking(nullptr);
}

} // namespace fm
