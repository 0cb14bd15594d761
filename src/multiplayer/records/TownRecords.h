#pragma once
// Records of the town that travel between peers: the look of a building's outside and the text of a
// sign. Both are class records: on the wire each starts with a presence flag, then its fields in the
// order listed here, so the field lists below are the wire form and must not be reordered.
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>

namespace fm {

/// The outside of one building (a player's house or a town building), keyed by its origin tile.
struct HouseExterior {
    std::int32_t xPos = 0, yPos = 0;
    bool playerHouse = false;
    std::int32_t houseLevel = 0, roof = 0, houseBase = 0, windows = 0, door = 0, fence = 0, wallMat = 0;
    std::string wallColor = "#FFFFFF";
    std::int32_t roofMat = 0;
    std::string roofColor = "#FFFFFF";
    std::int32_t houseMat = 0;
    std::string houseColor = "#557D57";
    std::string houseName;
    FIELDS(xPos, yPos, playerHouse, houseLevel, roof, houseBase, windows, door, fence, wallMat, wallColor, roofMat,
           roofColor, houseMat, houseColor, houseName)
    bool operator==(const HouseExterior&) const = default;
    /// A record with every choice at its first option and the standard tints.
    static const HouseExterior& defaults() {
        static const HouseExterior record;
        return record;
    }
};

/// What one sign on the island says, and the tile it stands on.
struct SignDetails {
    std::string signSays;
    std::int32_t xPos = 0, yPos = 0;
    FIELDS(signSays, xPos, yPos)
    bool operator==(const SignDetails&) const = default;
};

} // namespace fm
