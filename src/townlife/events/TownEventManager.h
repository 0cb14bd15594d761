#pragma once
// TownEventManager: the town's events and festivals through the calendar.
// Until this part of the game is built, its operations only say so.

namespace fm {

class TownEventManager {
public:
    enum class TownEvent { None = 0, IslandDay = 1, SkyFest = 2 };
    /// The event on today: residents greet and give for it.
    static TownEvent townEventOn();
    /// Set up the town event that falls on the calendar's date.
    static void setUpTownEventForDate();
    /// True when a town event or festival falls on that date.
    static bool checkEventDay(int day, int week, int month);
};

} // namespace fm
