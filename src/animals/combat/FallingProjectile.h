#pragma once
// A volley of rocks (or burning lumps) a creature hurls: each rises, drifts off to one side, falls, and
// lies on the ground a moment, hurting what it touches. Every peer flies its own copy of the volley
// from the one seed the host sends, drawing in a fixed order, so the rocks land on the same spots on
// every screen; only the host's copies hurt.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"

#include <cstdint>
#include <vector>

namespace fm {

class AnimalAI;

class FallingProjectile : public Behaviour {
public:
    unsigned smashWhenHitLayer = 0;
    unsigned damageLayer = 0;
    Ref<ASound> smashSound;
    Ref<Object> rockTransform;
    int damageOnHit = 4;
    bool setFireOnHit = false;
    float stayOnGroundTime = 2;
    Ref<Object> skyObject, hitGroundObject;
    /// A shadow kept on the ground under the rock: the tell of where it will land.
    Ref<Object> fakeShadow;
    FIELDS(smashWhenHitLayer, damageLayer, smashSound, rockTransform, damageOnHit, setFireOnHit, stayOnGroundTime,
           skyObject, hitGroundObject, fakeShadow)

    Ref<AnimalAI> shotBy;
    bool hitGround = false;
    /// Where the flight aims, drawn at the launch.
    vec3 flyToPos{0};

    void setShotByAnimal(AnimalAI* newShotBy);
    void checkForDamage();
    void DoFakeShadow();
    void onEnable() override;

private:
    Routine flight(vec3 startPos, float maxHeight);
    Routine spin(vec3 randomDir, float randomSpeed);
};

class FallingProjectileAOE : public Behaviour {
public:
    std::vector<Ref<FallingProjectile>> falling;
    FIELDS(falling)

    /// Seeds the game's random source, launches every rock in order and removes the holder.
    void setUpAndFire(AnimalAI* shotby, std::int32_t randomSeed);
};

} // namespace fm
