#pragma once
// ItemOnTopManager: the small things set on top of furniture (a vase on a table, a lamp on a counter),
// outdoors or inside a house. They are not part of the tile grids: each is one record of this list
// naming the furniture's tile (and house), which of its places holds the thing, and the thing itself
// with its status and turn. The host's list is the reference and goes into the save; a guest fills
// its own from the host, chunk by chunk and house by house, and from the placing and taking calls
// every peer hears. At most one thing stands on a place.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "multiplayer/records/MapRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace fm {

class Object;
struct TileObjectSettings;

class ItemOnTopManager : public Behaviour {
public:
    /// The one manager of this peer, published when it is created.
    static ItemOnTopManager* manage;

    /// Every thing standing on furniture, in the order it was set down (or loaded, or received).
    std::vector<ItemOnTop> onTopItems;

    /// Appends a record; the host refuses an occupied place before anything leads here.
    void placeItemOnTop(int itemId, int onTopPos, int status, int rotation, int x, int y, int houseX = -1,
                        int houseY = -1);
    bool hasItemsOnTop(int x, int y, int houseX = -1, int houseY = -1) const;
    /// The first record on place `onTopPos` of the object at (x, y), or none.
    ItemOnTop* getItemOnTopInPosition(int onTopPos, int x, int y, int houseX = -1, int houseY = -1);
    const ItemOnTop* getItemOnTopInPosition(int onTopPos, int x, int y, int houseX = -1, int houseY = -1) const;
    /// Every record on the object at (x, y), in list order.
    std::vector<ItemOnTop> getAllItemsOnTop(int x, int y, int houseX = -1, int houseY = -1) const;
    /// Every record inside the house at (houseX, houseY), in list order.
    std::vector<ItemOnTop> getAllItemsOnTopInHouse(int houseX, int houseY) const;
    /// Removes that record (one handed out by this manager); none is ignored.
    void removeItemOnTop(const ItemOnTop* record);
    /// Appends the record unless its place is listed already (the listed one stays); true when added.
    bool addOnTopObject(const ItemOnTop& record);
    /// Every record of the house at the old position follows it to the new one.
    void moveItemsOnTopHouse(int oldHouseX, int oldHouseY, int newHouseX, int newHouseY);

    /// Why a record could not be shown, "" when it can: the place is a tile of the island or of a
    /// house interior, the thing is a tile object that may stand on furniture, its turn is 0..4, its
    /// status 0 or an item, and its place one the furniture has. Outdoors the furniture is looked up
    /// on this peer's grid when `furnitureKnown` (a guest may not hold that chunk yet).
    static std::string whyCannotStand(const ItemOnTop& record, bool furnitureKnown);

    /// Where place `slot` of furniture with `rules` stands in the world: from its shown view when
    /// there is one, else as a view at island tile (x, y) would stand.
    static vec3 placePosition(const TileObjectSettings& rules, const Object* shown, int x, int y, int slot);
    /// The place nearest `cursor` across the ground (x and z) among those `counts` accepts, when it
    /// is nearer than 10 units (the earlier on a tie); 0 for furniture of at most one place or when
    /// none is that near.
    static int closestPlace(const TileObjectSettings& rules, const Object* shown, int x, int y, vec3 cursor,
                            const std::function<bool(int)>& counts);
    /// The item a thing taken off gives back: its status when its rules drop their status, else their
    /// death drop, else the item that places it; -1 for none.
    static int itemGivenBack(const ItemOnTop& record);

    void onCreate() override;
    void onDestroy() override;
};

} // namespace fm
