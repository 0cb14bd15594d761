#pragma once
// Drone: a little flying camera. Using the drone item sends it up in front of the player, and the
// player looks through it in the photo viewfinder while it flies; every other player sees it buzz
// about with its rotors spinning. The pilot's peer flies it and shares its pose. Closing the view, or
// flying it more than 60 from the pilot, brings it home to the pockets and frees the pilot to walk.
#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/physics/Rigidbody.h"
#include "tools/HeldItemUse.h"

#include <vector>

namespace fm {

class CharMovement;
class Object;

class Drone : public NetworkBehaviour {
public:
    /// How far from its pilot the drone may go before it comes home.
    static constexpr float kRange = 60;
    static constexpr const char* kTemplate = "Drone";

    float HorizontalVerticalSensitivity = 0.1f;
    float UpDownSensitivity = 0.015f;
    bool InvertedY = false;
    float SpeedMultiplyerOnShiftPressed = 4;
    /// The speed factor the drone settles to: 1, or 0.45 in slow mode.
    float slowSpeedMax = 1;
    float moveUpDown = 0;
    float speedMultiplyer = 1;
    float inversion = -1;
    bool charFollows = true;
    Ref<Rigidbody> myRig;
    /// The rotor hum, louder as the drone works harder.
    Ref<AudioSource> hum;
    FIELDS(HorizontalVerticalSensitivity, UpDownSensitivity, InvertedY, SpeedMultiplyerOnShiftPressed, slowSpeedMax,
           speedMultiplyer, myRig, hum)

    Command<> CmdLand{this, "CmdLand", &Drone::hostLand};

    /// One physics step's input, read from the keys, mouse, sticks or touch.
    struct Controls {
        vec2 move{0};
        vec2 turn{0};
        bool slowToggle = false;
        bool boost = false;
        bool up = false, down = false;
    };
    /// One physics step of flight under the given input.
    void fly(const Controls& input);
    /// Brings the drone home: the view closes, the pilot may walk again and the drone goes back in
    /// the pockets (or at the pilot's feet when they are full).
    void land();
    bool flying() const { return flying_; }
    /// The drone the local player is flying, if any.
    static Drone* localDrone();

    void onCreate() override;
    void onStartClient() override;
    void onAuthorityGained() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void beginFlight();
    void endFlight();
    Controls readControls() const;
    void spinRotors(float dt);
    void hostLand();

    bool flying_ = false, viewSeenOpen_ = false, landed_ = false, ownedElsewhere_ = false;
    Ref<CharMovement> pilot_;
    std::vector<Ref<Object>> rotors_;
    vec3 lastPosition_{0};
    float work_ = 0;
};

/// The pilot's side of the drone on every player object: asks the host to send a drone up.
class DronePilot : public NetworkBehaviour {
public:
    /// The item that flies: taken from the hand at launch and given back on landing.
    int droneItemId = -1;
    FIELDS(droneItemId)

    Command<vec3, quat> CmdLaunchDrone{this, "CmdLaunchDrone", &DronePilot::hostLaunchDrone};

    /// The local player's launch from the held drone: the drone leaves the hand and goes up a step
    /// ahead of the player. False when a drone of this player already flies or the view is taken.
    bool launch(int itemId);

private:
    void hostLaunchDrone(vec3 position, quat rotation);
};

/// The held drone item: the use button sends it flying.
class UseDrone : public Behaviour {
public:
    void onCreate() override;
    void onFrame() override;

private:
    HeldUseButton use_;
};

} // namespace fm
