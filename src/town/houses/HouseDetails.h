#pragma once
// HouseDetails: the furnishable inside of one house, named by the house's tile on the island. Three
// 25 x 25 grids hold, per cell, the object standing there (its origin cell for a large piece; cover codes
// -2, -3, -4 on the other cells it covers; -1 empty floor; -2 also for cells beyond the house's floor),
// its turn and its status; beside them the wallpaper and flooring item ids. Cell (x, y) runs along the
// island's x and z axes from the interior's starting corner.
#include "engine/core/Grid.h"
#include "engine/math/Vec.h"

#include <cstdint>

namespace fm {

class HouseDetails {
public:
    static constexpr int size = 25;
    /// The coverings every new house starts with.
    static constexpr int defaultWall = 372, defaultFloor = 371;
    static constexpr int empty = -1, beyondFloor = -2;

    int xPos = -1, yPos = -1;
    bool isThePlayersHouse = false;
    Grid<std::int32_t> houseMapOnTile{size, size, 0};
    Grid<std::int32_t> houseMapRotation{size, size, 0};
    Grid<std::int32_t> houseMapOnTileStatus{size, size, 0};
    int wall = 0, floor = 0;

    /// An empty record (all cells 0), filled by a load.
    HouseDetails() = default;
    /// The record of the house standing at island tile (x, y): its floor laid out from the house there.
    HouseDetails(int x, int y);

    /// The floor of a house whose interior is `xSize` x `ySize` standing at `rotation`: a quarter turn
    /// (2 or 4) swaps the two sides.
    static ivec2 floorArea(int xSize, int ySize, int rotation);
    /// The floor of the house now standing on this record's tile; zero when no house stands there.
    ivec2 currentFloor() const;
    /// Cell (x, y) lies on a floor of that extent.
    static bool onFloor(ivec2 floor, int x, int y) { return x >= 0 && y >= 0 && x < floor.x && y < floor.y; }
    bool isCell(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size; }

    /// Marks the record as the player's when the house on its tile is a stage of the player's house;
    /// never clears it.
    void checkIfIsPlayerHouse();
    /// New coverings, and every cell empty on the floor and beyond it outside.
    void createNewHouseMap();
    void resetHouseMap() { createNewHouseMap(); }
    /// After the house tile took a bigger stage: the new floor opens, anything already placed stays.
    /// Cover codes inside the old floor belong to furniture and are kept.
    void upgradeHouseSize(ivec2 oldFloor);
    /// No seat stays taken (before a save, and when nobody can be sitting).
    void clearFurnitureStatus();
};

} // namespace fm
