#pragma once
// AirportEntranceExit: the airship's stand at each end of the flight. On the island the airship waits
// moored at its mast; on the visiting island it lies landed where the flight sets down. Everyone
// boards together; the stand being left shuts its gangway, and at the stand of arrival the flight
// itself is felt aboard: the engine winds up as the airship lifts, hums through the cruise and slowly
// winds down as the hull sinks onto its stand, with a thump at touch-down. Then the engine fades, the
// gangway comes down and the controls answer once more.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <string>

namespace fm {

class AudioSource;
class BoxCollider;
class Object;
struct StandTrip;

class AirportEntranceExit : public Behaviour {
public:
    /// The island's mast; false for the landed airship of the visiting island.
    bool isEntrance = true;

    static AirportEntranceExit* entrance;
    static AirportEntranceExit* exit;
    /// The layers searched for players' colliders. A player's own body and the bodies of the others
    /// lie on different layers on each peer, so by default every
    /// layer is searched and a collider counts when it belongs to a player.
    unsigned playerLayer = ~0u;
    /// Half extents of the deck a player must stand on to count as aboard: the landed hull is five
    /// tiles long and three across, with its rails.
    static constexpr vec3 kDeckBox{6.0f, 4.0f, 5.0f};
    /// How far above the stand's origin its deck lies, where riders stand.
    static constexpr float kDeckAbove = 0.2f;
    /// The flight's phases, in seconds: the take-off winds the engine up, a short cruise, the long
    /// slow-down while the hull sinks onto the stand, a breath before touch-down, and the engine's fade.
    static constexpr float kTakeOff = 4, kCruise = 1, kSlowDown = 25, kBeforeLanding = 1, kFadeOut = 5;
    static constexpr float kTouchDown = kTakeOff + kCruise + kSlowDown + kBeforeLanding;
    static constexpr float kFlightSeconds = kTouchDown + kFadeOut;
    /// The engine's pitch at rest and at full speed, and its loudest (times the effects volume).
    static constexpr float kRestPitch = 0.8f, kFullPitch = 1.25f, kEngineVolume = 0.15f;
    /// How high above its stand the hull flies (where the riders find themselves as the flight
    /// begins) before it sinks down.
    static constexpr float kCruiseHeight = 4;

    /// What the flight sounds and feels like `t` seconds after take-off.
    struct FlightMoment {
        float volume = 0, pitch = kRestPitch, shake = 0, height = 0;
    };
    static FlightMoment flightAt(float t);

    /// Where players stand after the flight.
    Ref<Object> offIslandSpawnPoint;
    /// The gangway, let down while the stand is open and drawn up against the hull while shut.
    Ref<Object> gangway;
    /// Blocks the doorway while the gangway is up.
    Ref<BoxCollider> doorCollider;
    /// The gangway's size let down (as it stands when the stand is made), and drawn up.
    vec3 originalDoorSize{1};
    static constexpr vec3 kDrawnUpSize{1.0f, 1.0f, 0.05f};
    /// How long the gangway takes to go up or down.
    static constexpr float kDoorSeconds = 0.5f;
    /// The engine's hum during the flight.
    Ref<AudioSource> flyingSound;
    std::string airshipLands = "airshipLands";
    FIELDS(isEntrance, airshipLands)

    void closeDoors();
    /// The flight as felt at the arrival end, ending with the gangway down and the controls answering.
    void StartFlyingAnimation();
    bool CheckIfAllPlayersAreInAirShip() const;
    bool holds(vec3 point) const;
    /// The centre of the box riders stand in: the arrival point.
    vec3 boxCentre() const;
    bool landing() const { return landing_.running(); }
    bool activeInScene() const;

    /// Makes this the level's lift (or stand) of its kind for the trips to find.
    void publish();

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    Routine fly();
    /// The gangway goes up (`open` false) or down, over the door's half second.
    Routine moveDoor(bool open);
    /// The gangway stands all the way up or down at once.
    void setDoor(bool open);
    RoutineHandle door_;
    void feel(const FlightMoment& moment, vec3 rest);
    RoutineHandle landing_;
    /// The landing under way, shared by both stands.
    static StandTrip trip_;
};

} // namespace fm
