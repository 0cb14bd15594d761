#pragma once
// The effects through which creatures' special attacks and some weapons hurt what is round them: the
// ring (or line) of spikes bursting from the ground, the slam whose ring spreads over the ground or the
// water, the lingering slam, the fire tongue, the wake, and the sounds and particles a creature's
// attack clips call. None is networked: every peer makes its own copy when the attack happens there,
// and only the host's copy changes health.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"
#include "tools/ItemHitBox.h"

#include <string>
#include <vector>

namespace fm {

class AnimalAI;
class CharMovement;
class Damageable;

/// One spike of an eruption: it pops up on the ground under it, hurts through its hit box for a
/// moment, stands as an obstacle, then shrinks away.
class EruptionAttackSpike : public Behaviour {
public:
    Ref<ItemHitBox> myHitBox;
    Ref<ASound> popUpSound;
    Ref<Collider> noHurtCollider;
    bool connectedToPlayer = false;
    bool playParticles = true;
    FIELDS(myHitBox, popUpSound, noHurtCollider, playParticles)

    void setShotByAnimal(AnimalAI* animal);
    void setShotByPlayer(CharMovement& player);
    Routine popUpAtPos(vec3 newPos);
    /// Takes on the colour of the ground it bursts from (stone where there is no ground under it).
    void setMaterial();
    Routine destroyMe();
};

/// Rings of spikes round a creature, or a player's line (or two rings) of them.
class EruptionAttack : public Behaviour {
public:
    /// The spike's template name.
    std::string erruptionTemplate;
    Ref<ASound> eruptionSound, slamSound;
    bool playerShootForward = true;
    FIELDS(erruptionTemplate, eruptionSound, slamSound, playerShootForward)

    Ref<AnimalAI> shotBy;
    Ref<CharMovement> shotByPlayer;

    void fireFromAnimal(AnimalAI& shotByAnimal);
    void fireFromPlayer(CharMovement& player);
    /// The point on a circle: (sin a x circleAmount, 0, cos a x circleAmount), a = 360 / id x radius degrees.
    static vec3 RandomCircle(int radius, int id, float circleAmount);
    /// Spikes made so far by this eruption.
    int spikesMade = 0;

private:
    Routine animalRings();
    Routine playerRings();
    Routine playerLine(vec3 facing);
    Routine soundAndShake();
    EruptionAttackSpike* makeSpike(vec3 local);
};

/// A slam: a ring that spreads from where it struck and hurts the band at its edge, or (lingering) a
/// disc that grows and stays, hurting or stunning what stands in it.
class GroundAttack : public Behaviour {
public:
    unsigned damageLayer = 0;
    Ref<ParticleSystem> myPart;
    bool isInWater = false;
    float startSize = 0.5f;
    Ref<ASound> soundEffect;
    bool isDelayed = false;
    float remainingTime = 4;
    int delayedDamageAmount = 2;
    bool stunOnly = false;
    FIELDS(damageLayer, myPart, isInWater, startSize, soundEffect, isDelayed, remainingTime, delayedDamageAmount,
           stunOnly)

    std::vector<Ref<Damageable>> ringCentre;
    Ref<AnimalAI> attachedToAnimal;
    Ref<CharMovement> attachedToPlayer;
    /// The ring's or disc's radius now.
    float size = 0;

    void checkForCollisionsRing(float radius);
    void checkForCollisionsSphere(float radius);

    void onEnable() override;

private:
    Routine ring();
    Routine lingering();
    /// The spread from `startSize` while `clock` runs down: the ring's edge or the disc hurts as it grows.
    Routine grow(float clock, bool asRing);
    Routine splash();
    void emitAt(float radius);
};

/// The visible, hurting tongue of flame a creature's alternative attack shows while its box is open.
class FireTongueAttack : public Behaviour {
public:
    Ref<Object> tongue;
    FIELDS(tongue)
    void fireTongue();
    void onEnable() override;
};

/// Splashes round a swimming creature as it charges, called from its attack clip.
class MakeWakeOnAltAttack : public Behaviour {
public:
    std::vector<Ref<Object>> wakePositions;
    FIELDS(wakePositions)
    void MakeWakeNow();
    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    Routine wake();
};

/// The sounds and particles of a creature's attack clips: the bite's thump and sparks, the swoosh.
class AnimalAttackParticlesAndNoise : public Behaviour {
public:
    Ref<ASound> attackSound, altAttackSound;
    Ref<ParticleSystem> altAttackSwoosh;
    Ref<Object> particlePosition;
    Ref<ParticleSystem> localParticleSystem;
    FIELDS(attackSound, altAttackSound, altAttackSwoosh, particlePosition, localParticleSystem)

    void playAttackEffects();
    void playLocalAttackParticles();
    void playAltAttackSound();
    bool onAnimationEvent(std::string_view name, int argument) override;
};

} // namespace fm
