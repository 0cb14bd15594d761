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
#include "presentation/camera/FlightTuning.h"
#include "tools/HeldItemUse.h"

#include <vector>

namespace fm {

class CharMovement;
class Object;

class Drone : public NetworkBehaviour, public FlightTuning {
public:
    /// How far from its pilot the drone may go before it comes home.
    static constexpr float kRange = 60;
    static constexpr const char* kTemplate = "Drone";

    Ref<Rigidbody> myRig;
    /// The rotor hum, louder as the drone works harder.
    Ref<AudioSource> hum;
    FIELDS(HorizontalVerticalSensitivity, UpDownSensitivity, InvertedY, SpeedMultiplyerOnShiftPressed, slowSpeedMax,
           speedMultiplyer, myRig, hum)

    Command<> FM_REMOTE(CmdLand, &Drone::hostLand);

    /// One frame's input, read from the keys, mouse, sticks or touch.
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
    /// A save made while the local drone flies counts it back in the pockets it left: the slot it
    /// came from when that is free (or holds more of it), else the first free one. The pockets
    /// record is given as its item ids and amounts per slot.
    static void countFlyingDroneIn(std::vector<int>& items, std::vector<int>& amounts);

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
    /// The input of the frame, for the physics steps that follow it: the P press and the turn are
    /// taken by the first of them only, so a frame with two steps still toggles and turns once.
    Controls frameControls_;
    bool frameControlsFresh_ = false;
    void spinRotors(float dt);
    void showOwnModel(bool shown);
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
    /// The pocket slot it was taken from.
    int droneSlot = -1;
    FIELDS(droneItemId)

    Command<vec3, quat> FM_REMOTE(CmdLaunchDrone, &DronePilot::hostLaunchDrone);

    /// The local player's launch from the held drone: the drone leaves the hand and goes up a step
    /// ahead of the player. False when a drone of this player already flies or the view is taken.
    bool launch(int itemId);

private:
    void hostLaunchDrone(vec3 position, quat rotation);
    /// On the host: the drone this pilot has up, while it flies.
    Ref<Object> hostsDrone_;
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
