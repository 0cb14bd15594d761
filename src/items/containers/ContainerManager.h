#pragma once
// ContainerManager: the chests, stashes and other containers the host holds, and the copies a client
// is sent. Until this part of the game is built, its operations only say so.
namespace fm {

class ContainerManager {
public:
    static ContainerManager* manage;
    /// This peer holds no copy of the chest at that tile (in the local player's house, or outdoors).
    bool CheckIfClientNeedsToRequestChest(int x, int y) const;
    /// The amount of an item in the chests of this peer's list at that tile.
    int GetAmountOfItemsInChestForTable(int itemId, int x, int y) const;
    /// Host: takes that amount of an item out of the chest at that tile and house, for every peer.
    void RemoveAmountOfItemsInChestForTable(int itemId, int removeAmount, int x, int y, int houseX, int houseY);
};

} // namespace fm
