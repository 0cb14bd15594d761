#pragma once
// ItemHitBox: the trigger volume through which a swing (or a creature's bite, a lightning strike, an
// eruption's spike) reaches things with health. Between `startAttack` and `endAttack` it hits each
// target at most once. A swing's box hands every new target to its MeleeAttacks, which asks the host;
// any other box deals its own damage on the host.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class AnimalAI;
class Collider;
class Damageable;
class MeleeAttacks;

class ItemHitBox : public Behaviour {
public:
    /// Damage of boxes without a swing; for a swing, above 0 makes hits jolt the camera, and it is the
    /// damage of a stun by light.
    int attackDamageAmount = 10;
    bool fireDamage = false, poisonDamage = false;
    /// May hit targets marked friendly.
    bool canDamageFriendly = false;
    /// Percent; 0 never stuns.
    float chanceToStun = 0;
    bool stunWithLight = false;
    /// Knock-back of boxes without a swing; 0 means 2.5.
    float specialKnockback = 0;
    /// Named sound played at the box when the first target of a swing is hit ("" for none).
    std::string playSoundIfHit;
    FIELDS(attackDamageAmount, fireDamage, poisonDamage, canDamageFriendly, chanceToStun, stunWithLight,
           specialKnockback, playSoundIfHit)

    Ref<MeleeAttacks> myAttacks;
    Ref<Collider> myCollider;
    Ref<AnimalAI> isAnimal;
    std::vector<Ref<Damageable>> damageablesToAttackOnSwing;
    bool attackOn = false;
    bool hasSplashed = false;
    bool shotByLocalPlayer = false;

    void startAttack();
    void endAttack();
    /// A draw in [0, 100] at most `chanceToStun`; never when it is 0.
    bool checkForStun() const;
    void setIsAnimal(AnimalAI* animal);
    void setShotByLocalPlayer() { shotByLocalPlayer = true; }

    void onCreate() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

private:
    /// The thing the holder is: its own body is never a target.
    const Object* holderRoot() const;
    Routine splashCheck();
};

} // namespace fm
