#pragma once
// TownEventManager: the town's events and festivals through the calendar.
// Until this part of the game is built, its operations only say so.

namespace fm {

class TownEventManager {
public:
    /// Set up the town event that falls on the calendar's date.
    static void setUpTownEventForDate();
    /// True when a town event or festival falls on that date.
    static bool checkEventDay(int day, int week, int month);
};

} // namespace fm
