#pragma once
// HangGliderHandObject: the held part of two toys. As a hang glider, held open (the use button held)
// it slows the holder's fall, pushes the holder forward while airborne and costs a little stamina in the
// air; taken out on a windy day it pushes harder. As a boogie board it speeds up swimming and lies flat
// on the water under the swimmer. It lives on the held object, so it comes and goes with the item.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"

#include <vector>

namespace fm {

class CharMovement;
class CharNetworkAnimator;
class Rigidbody;

class HangGliderHandObject : public Behaviour {
public:
    // --- Found on the holder when the held object starts
    Ref<Rigidbody> charRig;
    Ref<CharMovement> myMove;
    Ref<CharNetworkAnimator> networkAnimator;
    bool givenJumpIncrease = false;

    // --- Authored on the held template
    Ref<ASound> openSound;
    /// Forward push while gliding, units per second; and the jump bonus given while held.
    int speedDif = 2;
    int jumpDif = 4;
    /// Swim speed bonus of the boogie board.
    float swimDif = 1.25f;
    bool isBoogieBoard = false;
    Ref<Object> boardTransform;
    /// Bools "Using" and "Grounded".
    Ref<Animator> gliderAnimator;
    /// Divisor of the vertical speed per physics step while gliding.
    float fallSpeedSlowdown = 1.5f;
    /// Wind noise while gliding.
    Ref<AudioSource> flyingAudio;
    /// Trail particles while in use.
    std::vector<Ref<ParticleSystem>> parts;
    FIELDS(openSound, speedDif, jumpDif, swimDif, isBoogieBoard, boardTransform, gliderAnimator, fallSpeedSlowdown,
           flyingAudio, parts)

    /// The board's local z at start; kept for the board's look, nothing reads it.
    float boardLocalZ = 0;

    /// Sets the push and jump bonus for today's weather (3 and 4 while the wind blows, else 2 and 2)
    /// and hands the jump bonus to the holder, taking back one given before.
    void getDaysDif();
    /// Plays the opening flap (the glider's opening animation calls it).
    void playOpenSound();
    void emitParts();
    /// Whether the holder has the glider open now: its own button on its own peer, the shared use
    /// flag on the others.
    bool inUse() const;
    /// The holder's vertical speed after one step of gliding.
    float dampedFall(float verticalSpeed) const { return verticalSpeed / fallSpeedSlowdown; }

    void onStart() override;
    void onPhysicsStep() override;
    void onLateFrame() override;
    void onDestroy() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    bool holderGrounded() const;
    void animateAndSound(bool using_);
    Routine staminaRoutine();
    /// Where the board is: in the hand, flat on the surface under a swimmer, or under water with a diver.
    enum class BoardPose { Rest, Floating, Diving };
    BoardPose boardPose_ = BoardPose::Rest;
    /// How far ahead of the swimmer the floating board has slid.
    float boardLean_ = 0;
    /// The body animator of the holder ("Swimming", "UnderWater", "WalkSpeed").
    Animator* holderAnimator() const;
    bool started_ = false;
};

} // namespace fm
