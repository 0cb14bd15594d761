#pragma once
// HouseSave, HouseListSave: the houses of the island as the host saves them with the world, under
// "houseSave": every interior (its three grids flattened row by row, 625 cells each, cell (x, y) at
// y * 25 + x) and every exterior record.
#include "engine/core/Fields.h"
#include "multiplayer/records/TownRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class HouseDetails;

struct HouseSave {
    std::int32_t xPos = -1, yPos = -1;
    std::vector<std::int32_t> houseMapOnTile, houseMapOnTop, houseMapRotation, houseMapOnTileStatus;
    std::int32_t wall = 0, floor = 0;
    bool isPlayerHouse = false;
    std::string houseName = "Guest House";
    FIELDS(xPos, yPos, houseMapOnTile, houseMapOnTop, houseMapRotation, houseMapOnTileStatus, wall, floor,
           isPlayerHouse, houseName)

    void saveDetails(const HouseDetails& house);
    /// Checks the record whole (tile on the map, 625 cells of known objects, coverings of the catalogue)
    /// before copying it; false leaves the house untouched.
    bool loadDetails(HouseDetails& house);
    /// An idle machine saved with status 0 comes back idle (-2).
    void correctStatusOfChangers();
};

struct HouseListSave {
    std::vector<HouseSave> houseList;
    std::vector<HouseExterior> houseExteriorList;
    FIELDS(houseList, houseExteriorList)

    void save();
    void load() const;
    static void registerRecord();
};

} // namespace fm
