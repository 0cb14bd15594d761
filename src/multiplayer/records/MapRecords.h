#pragma once
// Small records of places on the map that travel between peers: a shared map marker and an item
// standing on a piece of furniture. A marker is a value record (no presence flag, always 8 bytes);
// an item on top is a class record led by its flag.
#include "engine/core/Fields.h"

#include <cstdint>

namespace fm {

/// A marker every player sees on the map screen, at a tile.
struct MapPoint {
    static constexpr bool valueRecord = true;
    std::int32_t X = 0, Y = 0;
    FIELDS(X, Y)
    bool operator==(const MapPoint&) const = default;
};

/// An item put on a piece of furniture: the furniture's tile (and house, -1 -1 outdoors), which of
/// its places holds the item, and the item with its status and rotation.
struct ItemOnTop {
    std::int32_t sittingOnX = 0, sittingOnY = 0, houseX = -1, houseY = -1, onTopPosition = 0, itemId = -1,
                 itemStatus = 0, itemRotation = 0;
    FIELDS(sittingOnX, sittingOnY, houseX, houseY, onTopPosition, itemId, itemStatus, itemRotation)
    bool operator==(const ItemOnTop&) const = default;

    /// A record for an item set on the object at (x, y), in the house at (houseX, houseY) or outdoors (-1 -1).
    static ItemOnTop make(int itemId, int onTopPos, int status, int rotation, int x, int y, int houseX = -1,
                          int houseY = -1) {
        return ItemOnTop{x, y, houseX, houseY, onTopPos, itemId, status, rotation};
    }
    bool outdoors() const { return houseX == -1 && houseY == -1; }
    /// It sits on the object at (x, y) of that house (-1 -1 outdoors).
    bool isSittingOnObject(int x, int y, int inHouseX = -1, int inHouseY = -1) const {
        return sittingOnX == x && sittingOnY == y && houseX == inHouseX && houseY == inHouseY;
    }
    /// Its place on the object at (x, y) of that house, or -1 when it sits elsewhere.
    int sittingOnTopPosition(int x, int y, int inHouseX = -1, int inHouseY = -1) const {
        return isSittingOnObject(x, y, inHouseX, inHouseY) ? onTopPosition : -1;
    }
    /// Both name the same place: one object, one house, one place on top.
    bool isAlreadyInList(const ItemOnTop& other) const {
        return isSittingOnObject(other.sittingOnX, other.sittingOnY, other.houseX, other.houseY) &&
               onTopPosition == other.onTopPosition;
    }
};

} // namespace fm
