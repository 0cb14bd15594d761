#pragma once
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"

namespace fm {

/// Lets an animated object's animation events emit its own particles and sounds: a splash as a
/// paddle dips, a puff as a lid drops.
class ActivateAnimationParticles : public Behaviour {
public:
    Ref<ParticleSystem> myPartSystem;
    bool waterSplash = false;
    Ref<ASound> soundToPlayAnimation;
    float animSpeed = 1;
    FIELDS(myPartSystem, waterSplash, soundToPlayAnimation, animSpeed)

    void onStart() override;
    void emitParticles(int particleAmount);
    void waterWake();
    void playSound();
    void play2DSoundForAnimation();
    void playAttackParticles();
    void playParticleAndSound();
    bool onAnimationEvent(std::string_view name, int argument) override;
};

} // namespace fm
