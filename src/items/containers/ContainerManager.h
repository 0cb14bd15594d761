#pragma once
// ContainerManager: the chests, stashes and other containers the host holds, and the copies a client
// is sent. Until this part of the game is built, its operations only say so.
namespace fm {

class ContainerManager {
public:
    /// This peer holds no copy of the chest at that tile (in the local player's house, or outdoors).
    static bool CheckIfClientNeedsToRequestChest(int xPos, int yPos);
    /// The amount of an item in the chests of this peer's list at that tile.
    static int GetAmountOfItemsInChestForTable(int itemId, int xPos, int yPos);
    /// Host: takes that amount of an item out of the chest at that tile and house, for every peer.
    static void RemoveAmountOfItemsInChestForTable(int itemId, int removeAmount, int xPos, int yPos, int houseX,
                                                   int houseY);
};

} // namespace fm
