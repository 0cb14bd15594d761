#pragma once
// CharPickUp: the local player's pick-up and interact actions and the commands they send the host.
// Until this part of the game is built, its operations only say so.
namespace fm {

class CharPickUp {
public:
    /// Asks the host for a copy of the chest at that tile, for counting crafting ingredients.
    static void CmdRequestChestForCrafting(int xPos, int yPos);
    /// Asks the host to take an amount of an item out of the chests around a work table.
    static void CmdTakeItemsFromChestInChest(int itemId, int amountToRemove, int remoteTablePosX, int remoteTablePosY,
                                             int houseX, int houseY);
};

} // namespace fm
