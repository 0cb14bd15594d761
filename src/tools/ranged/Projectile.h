#pragma once
// Projectile: a shot in flight, a plain local object. Every peer makes its own copy when a shot is
// fired and flies it by itself; only the host's copy deals damage, so a hit counts once however the
// copies differ. One template serves every kind of shot: the per-type lists below are parallel and
// indexed by the type number, and only the type's own look is shown.
//
// FollowProjectile: the trail of a shot. It leaves its parent, rides along with the shot and lets its
// particles fade out once the shot is gone.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class Damageable;

class Projectile : public Behaviour {
public:
    int projectileNo = -1;
    /// One look per type, children of the shot.
    std::vector<Ref<Object>> projectileTypes;
    std::vector<int> projectileDamge;
    /// Divides the shot's strength in its damage; above 0 for every type.
    std::vector<float> strengthBonusDivide;
    std::vector<bool> fireDamage;
    /// Carried per type for the poison kinds to come; no hit reads it yet.
    std::vector<bool> poisonDamage;
    /// Percent chance that a hit stuns.
    std::vector<int> stunChance;
    /// Number of the effect in the particle table played where the shot ends.
    std::vector<int> projectileDamageParticlesOnDeath;
    /// Named sounds played where the shot ends.
    std::vector<std::string> projectileDestroySound;
    Ref<Rigidbody> myRig;
    Ref<Object> trail;
    FIELDS(projectileTypes, projectileDamge, strengthBonusDivide, fireDamage, poisonDamage, stunChance,
           projectileDamageParticlesOnDeath, projectileDestroySound, myRig, trail)

    /// The shooter, passed as the attacker of the hits; never hit by its own shot.
    Ref<Object> shotBy;
    float shotStrength = 1;
    bool underwater = false;
    vec3 lastPos{0};
    /// May hit targets marked friendly.
    bool damageFriendly = true;

    /// A shooter's shot: launch dir × 25 + up × 3 at strength 1.
    void SetUpProjectile(int type, Object* shooter, vec3 forwardDir);
    /// A shot of `strength`: launch dir × 5s + up × s.
    void SetUpProjectile(int type, Object* shooter, vec3 forwardDir, float strength);
    /// Damage of a hit of this type at `strength`; a type out of the table deals none.
    int damageFor(int type, float strength) const;
    /// Number of types the template describes (the shortest list).
    int typeCount() const;

    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onCollision(const Collision& contact) override;
    void onDestroy() override;

private:
    void showType(int type);
    void launch(vec3 velocityChange);
    void endEffects();
    bool ended_ = false;
};

class FollowProjectile : public Behaviour {
public:
    Ref<Object> toFollow;
    Ref<ParticleSystem> myPartSystem;
    FIELDS(toFollow, myPartSystem)

    void onStart() override;

private:
    Routine follow();
};

} // namespace fm
