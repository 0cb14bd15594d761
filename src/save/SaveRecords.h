#pragma once
// The save system's own records: one player's pockets, money, looks and condition (PlayerInv), the
// skill experience (LevelSave) and the calendar with the mine seeds (DateSave). Each is filled from the
// live managers just before it is written and checked whole before anything of it is applied, so a
// damaged record changes nothing and names what was wrong.
#include "engine/core/Fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fm {

struct PlayerInv {
    std::string playerName = "Noob";
    std::string islandName = "Fenmoor Island";
    std::int32_t money = 0;
    std::int32_t hair = 1, hairColour = 0, eyeStyle = 0, eyeColour = 0, nose = 0, mouth = 0;
    /// Item ids in the worn slots, -1 empty.
    std::int32_t face = -1, head = -1, body = -1, pants = 2, shoes = -1;
    /// The worn idol's item id, -1 none; absent from records of games before idols could be worn.
    std::int32_t idol = -1;
    std::int32_t skinTone = 1;
    /// Item id and amount of each pocket slot, index = slot index; the two lists are as long as each other.
    std::vector<std::int32_t> itemsInInvSlots = std::vector<std::int32_t>(32, 0);
    std::vector<std::int32_t> stacksInSlots = std::vector<std::int32_t>(32, 0);
    std::int32_t bankBalance = 0;
    std::int64_t bankBalanceOverflow = 0;
    std::uint64_t accountOverflow = 0;
    float stamina = 100, staminaMax = 0;
    std::int32_t health = 100, healthMax = 0;
    std::optional<std::vector<bool>> catalogue;
    /// Seconds since 1970 (UTC) when the record was filled: the slot list's newest-first order.
    std::int64_t savedTime = 0;
    std::int32_t snagsEaten = 0;
    FIELDS(playerName, islandName, money, hair, hairColour, eyeStyle, eyeColour, nose, mouth, face, head, body, pants,
           shoes, skinTone, itemsInInvSlots, stacksInSlots, bankBalance, bankBalanceOverflow, accountOverflow, stamina,
           staminaMax, health, healthMax, catalogue, savedTime, snagsEaten, idol)

    /// Fills the record from the local player's pockets, wallet, looks and worn slots.
    void SaveInv();
    /// Throws a DataError naming the first field that the live tables cannot take (`source` names the file).
    void check(const std::string& source) const;
    /// Applies a checked record to the local player.
    void LoadInv();
};

struct LevelSave {
    std::optional<std::vector<std::int32_t>> todaysXp;
    std::vector<std::int32_t> currentXp, currentLevels;
    FIELDS(todaysXp, currentXp, currentLevels)
};

struct DateSave {
    std::int32_t day = 0, week = 0, month = 0, year = 0, hour = 0, minute = 0, todaysMineSeed = 0,
                 tomorrowsMineSeed = 0;
    FIELDS(day, week, month, year, hour, minute, todaysMineSeed, tomorrowsMineSeed)

    /// The host's calendar, clock and mine seeds now.
    static DateSave fromWorld();
    void check(const std::string& source) const;
    /// Sets the calendar, the hour and the mine seeds (the minute starts at 0).
    void apply(bool withMinute) const;
};

} // namespace fm
