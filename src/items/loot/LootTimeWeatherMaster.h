#pragma once
// LootTimeWeatherMaster: what can be caught in one place (a river, the sea, a land), as twelve loot
// tables by season and time of day. It is filled once from the catalogue's creatures and answers the
// encyclopaedia's questions of when and in which seasons a creature turns up.
#include "engine/core/Fields.h"
#include "items/loot/InventoryItemLootTable.h"

#include <array>
#include <string>
#include <vector>

namespace fm {

class Inventory;

class LootTimeWeatherMaster {
public:
    enum Season { Summer = 0, Autumn = 1, Winter = 2, Spring = 3 };
    enum Time { Morning = 0, Day = 1, Night = 2 };

    std::string locationName = "river";
    FIELDS(locationName)
    /// [season][time]: summer, autumn, winter, spring by morning, day, night.
    std::array<std::array<InventoryItemLootTable, 3>, 4> tables;

    /// Fills the twelve tables from these creatures' season and time labels.
    void populateTable(const std::vector<int>& creatures, const Inventory& catalogue);
    /// A draw from the table of this month (1 summer, 2 autumn, 3 winter, else spring) and hour.
    int getInventoryItem(int month, int hour, int sunSetHour);
    /// The first undiscovered creature of this month's morning, day, then night table; -1 when none.
    int getSomethingUndiscovered(int month) const;
    bool isBugOrFishInTable(int itemId) const;
    /// "all day", "during the day", "early mornings", "around noon" or "after dark".
    std::string getTimeOfDayFound(int itemId) const;
    /// "All", or the season names that hold it joined by " & " (summer, winter, autumn, spring).
    std::string getSeason(int itemId) const;

    static Season seasonOfMonth(int month);
    /// The time of day of an hour; at 11 one whole-number draw decides for morning, one time in six.
    static Time timeOfHour(int hour, int sunSetHour);

private:
    bool seasonHolds(int season, int itemId) const;
};

} // namespace fm
