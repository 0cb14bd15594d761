#pragma once
// TrolleySave: the chests on their way across the island when the game is saved. The container
// record of such a chest is saved at the place it was lifted from; this record names that place and
// the chest, so a load stands the chest back there with its contents. Were that tile taken, the chest
// and its contents are laid on the ground beside it instead.
#include "engine/core/Fields.h"

#include <cstdint>
#include <vector>

namespace fm {

struct TravellingChest {
    std::int32_t tileObjectId = -1, xPos = 0, yPos = 0, houseX = -1, houseY = -1, rotation = 1;
    FIELDS(tileObjectId, xPos, yPos, houseX, houseY, rotation)
};

struct TrolleySave {
    std::vector<TravellingChest> travellingChests;
    FIELDS(travellingChests)

    /// Host: every island chest on a trolley now.
    void saveTravellingChests();
    /// Host, after the containers are loaded: each chest back on its old tile (or as drops beside it).
    void loadTravellingChests() const;
    /// Stores the record under "trolleys" in the player file of the slot.
    static void registerRecord();
};

} // namespace fm
