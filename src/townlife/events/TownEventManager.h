#pragma once
// TownEventManager: the town's events and festivals through the calendar.
// Until this part of the game is built, its operations only say so.

#include <string>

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
    /// The festival on that day of this month, for the calendar; None when there is none.
    static TownEvent checkEventForToday(int dayOfMonth);
    /// The festival's name as the calendar shows it.
    static std::string getEventName(TownEvent event);
    /// Whether that day of this month is the general store's anniversary.
    static bool IsJohnsAnniversary(int dayOfMonth);
    /// Item ids of the island day's snack and the sky festival's kite kit (-1 until the events exist).
    static int snag();
    static int kiteKit();
    /// Whether the snack stand still has one to give the local player today.
    static inline bool snagAvaliable = true;
};

} // namespace fm
