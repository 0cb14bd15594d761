#pragma once
// CharPickUp: the player's reach into things the host holds, and the commands it sends the host.
// Until this part of the game is built, its operations only say so.
#include "engine/scene/Behaviour.h"

namespace fm {

class CharPickUp : public Behaviour {
public:
    /// Asks the host for a copy of the chest at that tile, for counting crafting ingredients.
    void CmdRequestChestForCrafting(int xPos, int yPos);
    /// Asks the host to take an amount of an item out of the chests around a work table.
    void CmdTakeItemsFromChestInChest(int itemId, int amountToRemove, int remoteTablePosX, int remoteTablePosY,
                                      int houseX, int houseY);
};

} // namespace fm
