#pragma once
// VehicleMakeParticles: what a vehicle gives off on every peer as it moves: its engine hum, rising in
// pitch with speed, the dust its wheels (or feet) kick up, the splashes and wake when they run through
// water, tyre marks, the thump of landing and the whoosh of leaving the ground, the rolling and
// dragging sounds, and the vehicle's own animator told how fast it goes. Every peer measures the
// speed from the pose it shows, so a vehicle driven elsewhere sounds and looks the same as one driven
// here; nothing of it travels over the network.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"

#include <vector>

namespace fm {

class ControlVehicle;

class VehicleMakeParticles : public Behaviour {
public:
    /// The looping engine sound (absent: a silent vehicle, such as a barrow).
    Ref<AudioSource> engineSource;
    float idlePitch = 0.8f, topPitch = 1.5f;
    float idleVolume = 0.25f, topVolume = 0.6f;
    /// The speed at which the engine sings at its top pitch.
    float topSpeed = 12;
    /// A wake at every particle point every frame: a boat always stirs the water round its hull.
    bool idleParticles = false;
    /// Dust, splashes, wake and tyre marks at the particle points while the vehicle moves.
    bool particlesOnMove = true;
    /// The wheel (or hull) points the effects come from.
    std::vector<Ref<Object>> particlePositions;
    /// What counts as ground under a wheel.
    unsigned groundLayers = 3073;
    bool useTireTracks = false;
    /// A thump on landing and a whoosh on leaving the ground; with `splashWhenGrouned` a splash too.
    bool useGroundedSounds = false;
    Ref<ASound> onNotGroundedSound, onGroundedSound;
    bool splashWhenGrouned = false;
    /// Dragging over a slow surface in the air, and rolling on the ground; both follow the speed.
    Ref<AudioSource> dragSound, dragWhenGrounded;
    float dragVolumeMax = 0.075f, dragGroundedMax = 0.1f;
    /// The vehicle's own animator ("MoveSpeed", "Grounded"); may be absent.
    Ref<Animator> vehicleAnimator;
    /// The driver's gamepad hums with the throttle.
    bool hasRumble = true;
    FIELDS(engineSource, idlePitch, topPitch, idleVolume, topVolume, topSpeed, idleParticles, particlesOnMove,
           particlePositions, groundLayers, useTireTracks, useGroundedSounds, onNotGroundedSound, onGroundedSound,
           splashWhenGrouned, dragSound, dragWhenGrounded, dragVolumeMax, dragGroundedMax, vehicleAnimator, hasRumble)

    /// The vehicle has ground under it (always, for one that does not check).
    bool getGrounded() const;

    /// The rider's animator while mounted (its "VehicleDir" follows the steering).
    Ref<Animator> riderAnimator;
    /// Ground speed, smoothed over physics steps, as seen on this peer.
    float shownSpeed = 0;
    /// The grounded state at the last physics step.
    bool lastGrounded = true;

    /// The tile under a point is water deep enough to splash in (or open sea off the map).
    static bool overWater(vec3 point);

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    const ControlVehicle* control() const;
    float topSpeedOfVehicle() const;
    void wheelEffects(float dt);
    static void fadeToward(AudioSource* source, float target, float rate);

    vec3 lastPosition_{0};
    float dustTimer_ = kDustEvery;
    static constexpr float kDustEvery = 0.03f;
};

/// The flame, roar and glow of a balloon's burner: it burns while the balloon rises and dies away
/// once it stops, and does nothing at all beyond the distance creatures are kept alive at.
class HotAirBalloonBurner : public Behaviour {
public:
    Ref<ParticleSystem> burnerPart;
    Ref<AudioSource> burnerSound;
    Ref<Light> burnerLight;
    FIELDS(burnerPart, burnerSound, burnerLight)

    /// The burner is lit (it rose by more than a hundredth since the last step).
    bool burning = false;

    void onCreate() override;
    void onPhysicsStep() override;

private:
    vec3 lastPos_{0};
};

} // namespace fm
