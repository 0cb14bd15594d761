/*
 * Builds each resident's plan for a day and answers questions about it, such as where to be,
 * whether a shop is open and when it closes. ScheduleManager writes two 24-hour plans per
 * resident, one for a normal day and one for a day off, and getDesiredLocation later picks between
 * them by weekday. The usual week in NPCDetails is the source and is only read here. Plans must be
 * filled for the new day before residents ask for their locations.
 */
#include "residents/schedule/NPCSchedual.h"

#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "input/phone/TransLoader.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/events/TownEventManager.h"
#include "world/grid/WorldManager.h"

#include <vector>

namespace fm {

namespace {

std::vector<NPCSchedual>& plans() {
    static std::vector<NPCSchedual> list;
    const std::size_t n = static_cast<std::size_t>(NPCDetails::count());
    // The list follows the number of residents. Resizing can move its entries, so a pointer
    // obtained from NPCSchedual::of should not be kept across a change of that number.
    if (list.size() != n) list.resize(n);
    return list;
}

int clockHour() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 0; }
int clockMinute() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentMinute : 0; }
int today() {
    const WorldManager* world = WorldManager::instance();
    return world ? world->day : 1;
}
// Days run from 1 to 7 and the table from 0 to 6, so day 7 reads entry 6. A day outside the range
// is not a day off.
bool offOn(const NPCDetails& d, int day) { return day >= 1 && day <= 7 && d.dayOff[static_cast<std::size_t>(day - 1)]; }

/// A festival's day: the residents gather at the band stand.
bool eventDay(int day, int week, int month) { return TownEventManager::checkEventDay(day, week, month) != nullptr; }

std::string hourText(int hour) { return std::to_string(hour); }

} // namespace

NPCSchedual* NPCSchedual::of(int npcId) {
    auto& list = plans();
    return npcId >= 0 && npcId < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(npcId)] : nullptr;
}

Locations NPCSchedual::getDesiredLocation(int npcNo, int hour, int dayToCheck) const {
    const NPCDetails* d = NPCDetails::get(npcNo);
    if (!d || hour < 0 || hour > 23) return Locations::Wonder;
    // Visitors share one plan, except for special guests, who follow their own even though they
    // have not moved in.
    if (!NPCManager::hasMovedIn(npcNo) && !d->isSpecialGuest && NPCManager::manage)
        return NPCManager::manage->visitingSchedual[static_cast<std::size_t>(hour)];
    const auto& plan = offOn(*d, dayToCheck) ? dayOffSchedule : todaysSchedual;
    return plan[static_cast<std::size_t>(hour)];
}

// Judges by today's plan, which events change, and never reports open at hour 0. checkIfShopIsOpen
// instead reads the usual week, so it can answer for another day.
bool NPCSchedual::checkIfOpen(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    const NPCSchedual* s = of(npcId);
    const int hour = clockHour();
    if (!d || !s || hour <= 0 || hour >= 24 || offOn(*d, today())) return false;
    return s->todaysSchedual[static_cast<std::size_t>(hour)] == d->workLocation;
}

bool NPCSchedual::checkIfShopIsOpen(int npcId, int hourToCheck, int dayToCheck) {
    const NPCDetails* d = NPCDetails::get(npcId);
    if (!d || hourToCheck < 0 || hourToCheck > 23 || offOn(*d, dayToCheck)) return false;
    return d->dailySchedual[static_cast<std::size_t>(hourToCheck)] == d->workLocation;
}

// Judges by plan and clock alone. In the first hour of work after a free hour there are 15 minutes
// of grace: with work from 9, it is false at 9:14 and true from 9:15. From 10:00 on it is true at
// once, because the hour before was work.
bool NPCSchedual::checkIfLate(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    const NPCSchedual* s = of(npcId);
    const int hour = clockHour();
    // Refusing hour 0 also keeps the look at the previous hour, further down, inside the plan.
    if (!d || !s || hour <= 0 || hour >= 24 || offOn(*d, today())) return false;
    const Locations now = s->todaysSchedual[static_cast<std::size_t>(hour)];
    if (now != d->workLocation || now == Locations::Wonder || now == Locations::Exit) return false;
    return s->todaysSchedual[static_cast<std::size_t>(hour - 1)] != Locations::Wonder || clockMinute() > 14;
}

std::string NPCSchedual::getOpeningHours(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    std::string hours;
    int h = 8;
    // Opening is the first hour from 8 on that is not Wonder, and closing is the first Exit after
    // it. A plan with Wonder at 8, work from 9 and Exit at 17 reads 9AM - 5PM.
    for (; d && h < 24 && d->dailySchedual[static_cast<std::size_t>(h)] == Locations::Wonder; ++h) {
    }
    if (d && h < 24) {
        if (h < 12)
            hours += hourText(h) + "AM - ";
        else
            hours += hourText(h == 12 ? 12 : h - 12) + "PM - ";
        for (int c = h + 1; c < 24; ++c) {
            if (d->dailySchedual[static_cast<std::size_t>(c)] != Locations::Exit) continue;
            if (c < 12)
                hours += hourText(c) + "AM";
            else
                hours += hourText(c == 12 ? 12 : c - 12) + "PM";
            break;
        }
    }
    return TransLoaderHalper::ToTransFilled("Open: {0}", {hours});
}

std::string NPCSchedual::getDaysClosed(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    // On a festival every keeper is out at the band stand, whatever its usual days off.
    if (const WorldManager* world = WorldManager::instance())
        if (const auto* event = TownEventManager::checkEventDay(world->day, world->week, world->month))
            return TransLoaderHalper::ToTransFilled(
                "Closed for {0}", {TransLoaderHalper::ToTrans(TownEventManager::getEventName(event))});
    std::vector<std::string> names;
    for (int day = 0; d && day < 7; ++day)
        if (d->dayOff[static_cast<std::size_t>(day)]) names.push_back(RealWorldTimeLight::getDayName(day));
    std::string days;
    // Joins all names but the last with commas, leaving the last for the translated "and": A, B
    // and C give "A, B" and then "A, B and C".
    for (std::size_t i = 0; i + 1 < names.size(); ++i) days += (i > 0 ? ", " : "") + names[i];
    if (names.size() > 1)
        days = TransLoaderHalper::ToTransFilled("{0} and {1}", {days, names.back()});
    else if (!names.empty())
        days = names.front();
    return TransLoaderHalper::ToTransFilled("Closed: {0}", {days});
}

std::string NPCSchedual::getNextDayOffName(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    if (d) {
        // Today itself is tried first, then the week wraps round: on day 6 the table is read at 5,
        // 6, 0, 1 and so on.
        const int start = today() - 1;
        for (int i = 0; i < 7; ++i) {
            const int day = (start + i) % 7;
            // The test for a negative day matters when the world's day is 0: start is then -1, and
            // the remainder stays negative.
            if (day >= 0 && d->dayOff[static_cast<std::size_t>(day)]) return RealWorldTimeLight::getDayName(day);
        }
    }
    return TransLoaderHalper::ToTrans("No Day off");
}

void ScheduleManager::giveNpcsNewDaySchedual(int newDay, int newWeek, int newMonth) {
    for (int i = 0; i < NPCDetails::count(); ++i) fillTodaysSchedual(i, newDay, newWeek, newMonth);
}

void ScheduleManager::fillTodaysSchedual(int npcId, int dayToFill, int weekToFill, int monthToFill) {
    const NPCDetails* d = NPCDetails::get(npcId);
    NPCSchedual* s = NPCSchedual::of(npcId);
    if (!d || !s) return;
    const bool event = eventDay(dayToFill, weekToFill, monthToFill);
    const bool movedIn = NPCManager::hasMovedIn(npcId);
    if (!event) {
        s->todaysSchedual = d->dailySchedual;
        s->dayOffSchedule.fill(Locations::Wonder);
        if (offOn(*d, dayToFill)) fillDayOffSchedule(npcId, dayToFill);
    } else if (movedIn || !Network::isHost()) {
        s->todaysSchedual.fill(Locations::Wonder);
        s->dayOffSchedule.fill(Locations::Wonder);
        fillDayForEvent(npcId);
    }
    if (!movedIn || event) return;
    const bool weekend = dayToFill == 6 || dayToFill == 7;
    // Evenings at the Tuckshop are certain on days 6 and 7, and happen one time in three on other
    // days.
    if (!weekend && Random::range(0, 3) != 1) return;
    for (std::size_t h = 18; h <= 22; ++h) {
        // Work in the evening goes first. This pass runs after the day-off plan is made, so it may
        // replace a visit that lasts into hour 18.
        if (d->dailySchedual[h] == d->workLocation) continue;
        s->todaysSchedual[h] = Locations::Tuckshop;
        s->dayOffSchedule[h] = Locations::Tuckshop;
    }
}

void ScheduleManager::fillDayForEvent(int npcId) {
    NPCSchedual* s = NPCSchedual::of(npcId);
    if (!s) return;
    for (std::size_t h = 0; h < 24; ++h) {
        // Wonder does not scatter the residents on such a day: while the band stand event is on,
        // getPositionForLiveAgent turns it into a walk to the stand for those who have moved in.
        const Locations l = npcId == 6 && h >= 1 ? Locations::BandStand : Locations::Wonder;
        s->todaysSchedual[h] = l;
        s->dayOffSchedule[h] = l;
    }
    // Hour 6 is what setNewDayDesire plans with, so the day starts at the band stand for each
    // resident filled here.
    s->todaysSchedual[6] = Locations::BandStand;
    s->dayOffSchedule[6] = Locations::BandStand;
}

// Adds to a plan the caller has already filled with Wonder; hours not written here stay free. The
// visit starts between 8 and 15 and lasts 2 to 4 hours, so its last possible hour is 18.
void ScheduleManager::fillDayOffSchedule(int npcId, int dayToFill) {
    const NPCDetails* d = NPCDetails::get(npcId);
    NPCSchedual* s = NPCSchedual::of(npcId);
    if (!d || !s) return;
    const int visitingHour = Random::range(8, 16);
    const int hours = Random::range(2, 5);
    const int visit = getRandomNPCToVisit(npcId, visitingHour, dayToFill);
    // Hour 6 keeps its usual place because the start of a new day is planned from it.
    s->dayOffSchedule[6] = d->dailySchedual[6];
    if (const NPCDetails* other = NPCDetails::get(visit)) {
        for (int h = visitingHour; h < visitingHour + hours && h < 24; ++h)
            if (NPCSchedual::checkIfShopIsOpen(visit, h, dayToFill))
                s->dayOffSchedule[static_cast<std::size_t>(h)] = other->workLocation;
    }
    s->dayOffSchedule[0] = d->dailySchedual[0];
}

// Draws at random up to 25 times, then gives up with -1, even if a suitable resident exists but
// was not drawn. The shop has to be open at the visit's first hour; later hours are checked by the
// caller.
int ScheduleManager::getRandomNPCToVisit(int myNpcId, int visitingTime, int visitingDay) {
    const int n = NPCDetails::count();
    int candidate = Random::range(0, n);
    for (int rejected = 0; rejected < 25; ++rejected) {
        if (candidate != myNpcId && NPCManager::hasMovedIn(candidate) &&
            NPCSchedual::checkIfShopIsOpen(candidate, visitingTime, visitingDay))
            return candidate;
        candidate = Random::range(0, n);
    }
    return -1;
}

} // namespace fm
