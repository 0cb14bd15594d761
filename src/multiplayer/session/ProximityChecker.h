#pragma once
// ProximityChecker: sends its networked object only to the players near it. About once a second the
// host works out which players stand within the creatures' distance of the object on the ground
// plane (or takes every player when the object is always visible), and only their connections keep
// a copy. Each object draws its own period, so many objects spread their checks over time.
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"

#include <vector>

namespace fm {

class ProximityChecker : public NetworkBehaviour {
public:
    bool isAlwaysVisible = false;
    FIELDS(isAlwaysVisible)

    std::vector<ConnectionId> playersObserving;
    bool needsUpdating = false;
    /// Seconds between checks: 1 until the object starts on the host, then a draw from 0.75 to 1.05.
    float waitTime = 1;

    /// Whether a player at `player` observes an object at `object` (ground plane, strictly nearer).
    static bool isNear(vec3 player, vec3 object, float distance);

    void updateProximityToPlayers();
    /// Applies `playersObserving` to the object's observers.
    void rebuildObservers();
    void SetAlwaysVisible(bool visible) { isAlwaysVisible = visible; }
    /// Lets one connection see the object until the next check.
    void AddPlayerObservingForOneFrame(ConnectionId connection);

    void onStartServer() override;
    void onStopNetwork() override;

private:
    Routine checkRoutine();
    Subscription joined_ = 0;
};

} // namespace fm
