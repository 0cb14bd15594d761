#pragma once
// CharPickUp: the player's interact button and the requests it carries to the host. On the local
// player's peer it looks at what lies in front of the character (a probe straight down, a little
// ahead) and acts on it; on the host it answers the requests, checked first. Items on the ground are
// picked up here: with a press, or one after another while the button is held and the character walks
// over them.
#include "engine/net/RemoteCall.h"

#include <cstdint>

namespace fm {

class DroppedItem;

class CharPickUp : public NetworkBehaviour {
public:
    /// The layers of things that can be picked up or opened.
    unsigned pickUpLayerMask = 0;
    FIELDS(pickUpLayerMask)

    /// The Interact button is held down on the local player's peer.
    bool holdingPickUp = false;

    Command<std::uint32_t> CmdPickUp{this, "CmdPickUp", &CharPickUp::hostPickUp};
    CallToOne<std::int32_t, std::int32_t> TargetAddPickupToInv{this, "TargetAddPickupToInv",
                                                               &CharPickUp::onAddPickupToInv};

    /// Interact was pressed: acts on what is in front; true when something answered.
    bool pickUp();
    /// The drop under the front probe, if any.
    DroppedItem* droppedItemInFront() const;
    /// Asks the host for a drop when it fits the pockets; else the pockets-full notice.
    void pickUpDroppedItem(DroppedItem& drop, bool holdingButton);

    void onFrame() override;

private:
    void hostPickUp(std::uint32_t pickUpId);
    void onAddPickupToInv(ConnectionId self, std::int32_t itemId, std::int32_t stack);
};

} // namespace fm
