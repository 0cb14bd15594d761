#pragma once
// The host's record of one busy item changer, and the save record that keeps them all. A record lives
// from the deposit until the frame after the machine is told it is empty; its countdown is a routine
// of the world manager that shares the record with the list.
#include "engine/core/Fields.h"

#include <cstdint>
#include <vector>

namespace fm {

struct CurrentChanger {
    std::int32_t xPos = 0, yPos = 0;
    /// Seconds left of the current cycle (may fall below 0), nights left before the seconds count.
    std::int32_t counterSeconds = 1, counterDays = 0;
    std::int32_t timePerCycles = 1;
    /// The map tile of the house whose interior holds the machine; -1, -1 on the island.
    std::int32_t houseX = -1, houseY = -1;
    /// Cycles left, the current one included.
    std::int32_t cycles = 1;
    /// The level the host was on at the deposit: the countdown ejects only there.
    bool startedUnderground = false, startedOffIsland = false;
    FIELDS(xPos, yPos, counterSeconds, counterDays, timePerCycles, houseX, houseY, cycles, startedUnderground,
           startedOffIsland)

    CurrentChanger() = default;
    /// A new record at a tile, with the level flags of the clock now.
    CurrentChanger(int x, int y);
};

struct ChangerSave {
    std::vector<CurrentChanger> allChangers;
    FIELDS(allChangers)
    /// Copies the running records.
    void saveChangers();
    /// Restarts each record in order; a record for a tile off the map is left out.
    void loadChangers() const;
};

/// Puts the changer record (key "changers") into the host's save; the world manager calls it once.
void registerChangerSave();

} // namespace fm
