#pragma once
// MineEnterExit: one of the two lifts between the island and the day's mine. The island's stands at
// the mine entrance; the mine's stands on the same tiles below. Everyone rides together: the doors of
// the lift being left close, the lift of arrival shakes through its ride, then opens once the new
// level's chunks are shown. The behaviour sits on the tile object's view, so it exists only while
// its chunk is shown; the level travel waits for it.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace fm {

class Object;
struct StandTrip;

class MineEnterExit : public Behaviour {
public:
    /// The island's lift; false for the lift in the mine.
    bool isEntrance = true;
    FIELDS(isEntrance)

    /// The island's lift and the mine's, set whenever each is created or enabled.
    static MineEnterExit* mineEntrance;
    static MineEnterExit* mineExit;
    /// The lift doors are shut (one flag for both lifts: a trip closes one and opens the other).
    static bool doorsClosed;
    /// Half extents of the box a player must stand in to count as riding.
    static constexpr vec3 kRideBox{4.7f, 2.75f, 3.1f};
    /// How far above the lift's origin its floor lies, where riders stand.
    static constexpr float kFloorAbove = 0.15f;
    /// How long the ride shakes before the lift stops.
    static constexpr float kRideSeconds = 5.5f;

    /// Where riders stand; its height is where players are set down after the trip.
    Ref<Object> position;
    /// The way out of the lift, there only while the doors are open; the gate bars it meanwhile.
    Ref<Object> exitToLock, gate;
    /// The lamps that run up and down the shaft during the ride.
    Ref<Object> lightsAnim;

    void closeDoors();
    /// The way out opens without a ride: players came up without using the lift.
    void openDoorOnDeath();
    /// Starts the ride on the lift of arrival.
    void startElevatorTimer();
    /// Whether every connected player stands inside the lift.
    bool checkIfAllPlayersAreInElevator() const;
    /// Whether a point lies inside the riding box.
    bool holds(vec3 point) const;
    /// The centre of the box riders stand in: the arrival point.
    vec3 boxCentre() const;
    bool riding() const { return ride_.running(); }
    /// The lift's object is shown in the scene (its chunk is on screen).
    bool activeInScene() const;

    /// Makes this the level's lift (or stand) of its kind for the trips to find.
    void publish();

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    Routine ride(bool fresh);
    Routine openSoon();
    void setGate(bool open);
    RoutineHandle ride_;
    /// The ride under way, shared by both lifts.
    static StandTrip trip_;
};

} // namespace fm
