#pragma once
// NPCSchedual: a resident's plans. The base plan and days off are authored in its definition; every
// day each peer derives today's plan and a day-off plan from them (ScheduleManager), adding event
// days, evenings at the food shop and day-off visits to other residents' shops. The plans send the
// map agents where to go, open shop doors, tell whether a keeper runs late, and give the texts of a
// keeper's hours.
#include "residents/schedule/Locations.h"

#include <array>
#include <string>

namespace fm {

class NPCSchedual {
public:
    std::array<Locations, 24> todaysSchedual{};
    std::array<Locations, 24> dayOffSchedule{};

    /// The plan of one resident (every definition has one); null out of range.
    static NPCSchedual* of(int npcId);

    Locations getDesiredLocation(int npcNo, int hour, int dayToCheck) const;
    static bool checkIfOpen(int npcId);
    static bool checkIfShopIsOpen(int npcId, int hourToCheck, int dayToCheck);
    static bool checkIfLate(int npcId);
    static std::string getOpeningHours(int npcId);
    static std::string getDaysClosed(int npcId);
    static std::string getNextDayOffName(int npcId);
};

/// ScheduleManager: builds every resident's plans for a date.
class ScheduleManager {
public:
    static void giveNpcsNewDaySchedual(int newDay, int newWeek, int newMonth);
    static void fillTodaysSchedual(int npcId, int dayToFill, int weekToFill, int monthToFill);
    static void fillDayForEvent(int npcId);
    static void fillDayOffSchedule(int npcId, int dayToFill);
    static int getRandomNPCToVisit(int myNpcId, int visitingTime, int visitingDay);
};

} // namespace fm
