#pragma once
// CharPickUp: the player's reach into things the host holds. The interact button on a container
// opens it (a stash opens on this peer alone); the chest window, the crafting window and vehicle
// storage send their requests through the commands below, which the host checks before the
// container manager acts on them. The host takes the house a request concerns from where the
// sending player stands, never from the request.
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"

#include <cstdint>

namespace fm {

class CharPickUp : public NetworkBehaviour {
public:
    Command<int, int> CmdOpenChest{this, "CmdOpenChest", &CharPickUp::hostOpenChest};
    /// A slot's new content, with the content the sender's window showed before the change.
    Command<int, int, int, int, int, int, int> CmdChangeOneInChest{this, "CmdChangeOneInChest",
                                                                   &CharPickUp::hostChangeOneInChest};
    Command<int, int> CmdRequestChestForCrafting{this, "CmdRequestChestForCrafting",
                                                 &CharPickUp::hostRequestChestForCrafting};
    Command<int, int, int, int, int, int> CmdTakeItemsFromChestInChest{this, "CmdTakeItemsFromChestInChest",
                                                                       &CharPickUp::hostTakeItemsFromChestInChest};
    Command<std::uint32_t> CmdOpenVehicleStorage{this, "CmdOpenVehicleStorage", &CharPickUp::hostOpenVehicleStorage};
    Command<std::uint32_t, int, int, int> CmdChangeOneInVehicleStorage{this, "CmdChangeOneInVehicleStorage",
                                                                       &CharPickUp::hostChangeOneInVehicleStorage};
    Command<int> CmdOpenStash{this, "CmdOpenStash", &CharPickUp::hostOpenStash};
    CallToAll<> RpcPlayOpenStashSound{this, "RpcPlayOpenStashSound", &CharPickUp::onPlayOpenStashSound};

    /// The interact button: opens the container in front of the player, if there is one. True when it
    /// found something to open.
    bool pickUp();
    /// The tile in front of the player that holds a container, or (-1, -1).
    ivec2 containerAhead() const;

    void onFrame() override;

private:
    void hostOpenChest(int xPos, int yPos);
    void hostChangeOneInChest(int xPos, int yPos, int slotNo, int newSlotId, int newStackNo, int seenSlotId,
                              int seenStackNo);
    void hostRequestChestForCrafting(int xPos, int yPos);
    void hostTakeItemsFromChestInChest(int itemId, int amountToRemove, int remoteTablePosX, int remoteTablePosY,
                                       int houseX, int houseY);
    void hostOpenVehicleStorage(std::uint32_t vehicleNetId);
    void hostChangeOneInVehicleStorage(std::uint32_t vehicleId, int slotNo, int newSlotId, int newStackNo);
    void hostOpenStash(int stashId);
    void onPlayOpenStashSound() {}
};

} // namespace fm
