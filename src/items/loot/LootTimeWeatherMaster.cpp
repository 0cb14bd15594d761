/*
 * Sorts creatures into tables by season and time of day, then draws from them and describes when a
 * creature turns up. The queries read what populateTable has put into the tables, so it has to run
 * first. A draw turns month and hour into two table indices; the descriptions go the other way and
 * test which tables hold an id.
 */
#include "items/loot/LootTimeWeatherMaster.h"

#include "engine/math/Random.h"
#include "items/catalogue/Inventory.h"
#include "time/RealWorldTimeLight.h"

#include <algorithm>

namespace fm {
namespace {

// The order in which seasons are examined and named.
constexpr int seasonOrder[] = {LootTimeWeatherMaster::Summer, LootTimeWeatherMaster::Winter,
                               LootTimeWeatherMaster::Autumn, LootTimeWeatherMaster::Spring};

// Overlapping labels, such as All beside a single season, would otherwise list a creature twice
// among the candidates of one table.
void addOnce(std::vector<int>& list, int id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

} // namespace

LootTimeWeatherMaster::Season LootTimeWeatherMaster::seasonOfMonth(int month) {
    if (month == 1) return Summer;
    if (month == 2) return Autumn;
    if (month == 3) return Winter;
    return Spring;
}

LootTimeWeatherMaster::Time LootTimeWeatherMaster::timeOfHour(int hour, int sunSetHour) {
    if (hour >= 5 && hour <= 10) return Morning;
    if (hour == 11 && Random::range(0, 6) == 1) return Morning;
    // Hours 5 to 10 have returned by now, so Day runs from 11 up to and including the sunset hour.
    // With sunset at 18, hour 18 is Day, while 19 and 4 are Night. An 11 that loses its draw also
    // ends here.
    if (hour > 4 && hour < sunSetHour + 1) return Day;
    return Night;
}

void LootTimeWeatherMaster::populateTable(const std::vector<int>& creatures, const Inventory& catalogue) {
    std::array<std::array<std::vector<int>, 3>, 4> lists;
    for (int id : creatures) {
        const InventoryItem* item = catalogue.item(id);
        const SeasonAndTime* labels = item ? item->creatureSeason() : nullptr;
        if (!labels) continue;
        for (auto season : labels->mySeasons) {
            for (int s = 0; s < 4; ++s) {
                // Label values run one above the table indices: a season label of value 3 lands in
                // lists[2], the winter row. All matches each row.
                if (season != SeasonAndTime::Season::All && static_cast<int>(season) != s + 1) continue;
                for (auto time : labels->myTimeOfDay)
                    for (int t = 0; t < 3; ++t)
                        if (time == SeasonAndTime::TimeOfDay::All || static_cast<int>(time) == t + 1)
                            addOnce(lists[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)], id);
            }
        }
    }
    for (std::size_t s = 0; s < 4; ++s)
        for (std::size_t t = 0; t < 3; ++t) {
            tables[s][t].name = locationName;
            tables[s][t].autoFillFromArray(lists[s][t], catalogue);
        }
}

int LootTimeWeatherMaster::getInventoryItem(int month, int hour, int sunSetHour) {
    const Season season = seasonOfMonth(month);
    const Time time = timeOfHour(hour, sunSetHour);
    return tables[season][time].getRandomDropWithAddedLuck(0);
}

int LootTimeWeatherMaster::getSomethingUndiscovered(int month) const {
    // Months outside 1 to 4 are refused here, whereas seasonOfMonth alone would turn them into
    // spring.
    if (month < 1 || month > 4) return -1;
    for (const auto& table : tables[seasonOfMonth(month)])
        if (const int id = table.getSomethingUnDiscovered(); id != -1) return id;
    return -1;
}

bool LootTimeWeatherMaster::seasonHolds(int season, int itemId) const {
    for (const auto& table : tables[static_cast<std::size_t>(season)])
        if (table.isInTable(itemId)) return true;
    return false;
}

bool LootTimeWeatherMaster::isBugOrFishInTable(int itemId) const {
    for (int s = 0; s < 4; ++s)
        if (seasonHolds(s, itemId)) return true;
    return false;
}

// The first season that holds the creature is enough, since populateTable enters it at the same
// times in each of its seasons.
std::string LootTimeWeatherMaster::getTimeOfDayFound(int itemId) const {
    for (int s : seasonOrder) {
        if (!seasonHolds(s, itemId)) continue;
        const auto& t = tables[static_cast<std::size_t>(s)];
        const bool morning = t[Morning].isInTable(itemId), day = t[Day].isInTable(itemId),
                   night = t[Night].isInTable(itemId);
        if (morning && day && night) return "all day";
        if (morning && day) return "during the day";
        if (morning) return "early mornings";
        if (day) return "around noon";
        return "after dark";
    }
    return "all day";
}

// A creature in no table gives an empty text; one in summer and autumn gives those two names in
// that order.
std::string LootTimeWeatherMaster::getSeason(int itemId) const {
    bool all = true;
    for (int s = 0; s < 4; ++s) all = all && seasonHolds(s, itemId);
    if (all) return "All";
    std::string out;
    for (int s : seasonOrder) {
        if (!seasonHolds(s, itemId)) continue;
        if (!out.empty()) out += " & ";
        // The calendar's own names, in the player's language; its seasons count in the same order.
        out += RealWorldTimeLight::getSeasonName(s);
    }
    return out;
}

} // namespace fm
