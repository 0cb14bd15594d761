#pragma once
// DropSaves: the items on the ground that outlast the game being closed: tools, fuel items,
// furniture, placeables and whatever was dropped to be kept (restored drops, machine output, produce).
// The host writes the drops of its current level that are marked so, and a load lays each down again
// where it rested.
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

struct DropToSave {
    std::int32_t itemId = -1;
    /// The amount.
    std::int32_t stackId = 0;
    /// The resting position in whole world units (fractions cut off).
    std::vector<std::int32_t> desiredPos = std::vector<std::int32_t>(3, 0);
    /// The house the drop lies in; -1, -1 outdoors.
    std::int32_t houseX = -1, houseY = -1;
    FIELDS(itemId, stackId, desiredPos, houseX, houseY)

    /// Lays the drop down on the host, kept for the next save.
    void spawnDrop() const;
};

struct DropSaves {
    std::vector<DropToSave> savedDrops;
    FIELDS(savedDrops)

    /// Host: fills the record from the drops to save.
    void saveDrops();
    /// Throws a DataError naming the first entry the live catalogue or map cannot take.
    void check(const std::string& source) const;
    /// Host: lays every saved drop down in order.
    void loadDrops() const;
};

} // namespace fm
