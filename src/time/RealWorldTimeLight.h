#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

/// The clock's light and level state: day and night, and whether the level shown is underground.
/// Its clock joins in its own files; the camera reads the two flags below.
class RealWorldTimeLight : public Behaviour {
public:
    static RealWorldTimeLight* time;
    bool underGround = false;
    /// The game clock: 0..23 and 0..59.
    int currentHour = 9, currentMinute = 0;
    /// True while the level shown is the visiting island.
    bool offIsland = false;
    FIELDS(underGround)

    /// The weekday (1..7), week (1..4) and month (1..4, 2 is autumn) of the day after the island's date.
    static int getTomorrowsDay();
    static int getTomorrowsWeek();
    static int getTomorrowsMonth();
    /// The base sunset hour and the season's extra daylight hours (set by the seasons).
    int sunSetTime = 17;
    int sunSetDif = 0;
    /// The hour the sun sets today: the base plus the season's extra hours.
    int getSunSetTime() const;
    /// The average temperature of the current season, in degrees.
    float seasonAverageTemp() const;
    /// The rain, or the wind, of the weather is showing now.
    bool rainOn() const;
    bool windOn() const;

    /// True while the local player is inside a building.
    static bool IsLocalPlayerInside();
    /// The storm's thunder and a lightning strike at a ground position.
    static void thunderSound();
    static void thunderStrike(vec2 thunderPos);
    /// Applies the shared weather of today (and the forecast) to the scene again.
    static void reapplyWeather();
    /// Tints the sky for the time of day.
    static void setDayTint();
    /// Sets up the clock's day and the date display after the date changed.
    static void setUpDayAndDate();
};

} // namespace fm
