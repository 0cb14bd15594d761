#pragma once
// The starting dock on the morning of arrival: a hot-air balloon moored at its sea end, and invisible
// walls along the water's edges that keep the newcomer from stepping off into the sea while the guide
// talks. The balloon waits out the welcome, then lifts off and drifts away over the island; once the
// newcomer has walked ashore the walls go and the dock returns to its everyday look (status 0).
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace fm {

class InvisibleWallsDissapear;

class BalloonFlyAway : public Behaviour {
public:
    /// The balloon that rises: the dock's part shown while it is moored.
    Ref<Object> balloonToFly;
    /// The walls that keep the player on the dock.
    Ref<InvisibleWallsDissapear> invisibleWalls;
    FIELDS(balloonToFly)

    /// The balloon climbs straight up to this height, then drifts up and inland to the second.
    static constexpr float kLiftHeight = 5, kGoneHeight = 55;
    /// The walls stay while the player is this close to them.
    static constexpr float kWallsNear = 15;
    /// The dock's status while the balloon is moored there.
    static constexpr int kMooredStatus = 1;

    /// A freshly made view of the starting dock gets its balloon and walls.
    static void fitTo(Object& view, std::string_view tileObjectKey);

    void onEnable() override;

    /// The starting dock's status says the balloon is moored there.
    static bool moored();

private:
    Routine watchMooring();
    Routine flyAway();
    vec3 mooredAt_{0};
    bool moored_ = false;
};

/// Walls along the dock's water edges. Once the journal has been handed over (the arrival is long over)
/// they take themselves away whenever they are shown.
class InvisibleWallsDissapear : public Behaviour {
public:
    /// The walls of the dock shown now, or null.
    static InvisibleWallsDissapear* onDock();
    /// The arrival is over: the dock's walls go.
    static void lowerOnDock();
    /// Builds the walls around the dock's deck, open on its land side, in world space from the dock's tile.
    void buildAround(int dockX, int dockY);
    bool built() const { return built_; }

    void onEnable() override;
    void onDestroy() override;

private:
    bool built_ = false;
};

} // namespace fm
