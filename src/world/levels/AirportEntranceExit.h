#pragma once
// AirportEntranceExit: the airship's stand at each end of the flight. On the island the airship waits
// moored at its mast; on the visiting island it lies landed where the flight sets down. Everyone
// boards together; the stand being left shuts its gangway, the stand of arrival lands the airship and
// lowers the gangway again, after which the controls answer once more.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace fm {

class Object;
struct StandTrip;

class AirportEntranceExit : public Behaviour {
public:
    /// The island's mast; false for the landed airship of the visiting island.
    bool isEntrance = true;
    FIELDS(isEntrance)

    static AirportEntranceExit* entrance;
    static AirportEntranceExit* exit;
    /// Half extents of the deck a player must stand on to count as aboard.
    static constexpr vec3 kDeckBox{6.0f, 4.0f, 5.0f};
    /// How far above the stand's origin its deck lies, where riders stand.
    static constexpr float kDeckAbove = 0.2f;
    /// How long the landing takes before the gangway comes down.
    static constexpr float kLandingSeconds = 3.5f;

    /// Where players stand after the flight.
    Ref<Object> offIslandSpawnPoint;
    /// The gangway, down while the stand is open.
    Ref<Object> gangway;

    void closeDoors();
    /// The airship sets down and the gangway comes down; the controls answer again at its end.
    void startLandingAnimation();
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
    Routine land();
    RoutineHandle landing_;
    /// The landing under way, shared by both stands.
    static StandTrip trip_;
};

} // namespace fm
