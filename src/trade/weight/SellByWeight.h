#pragma once
// SellByWeight: a carryable thing that is sold by its weight at a scale, such as a large egg. The host
// weighs it once, when it first appears, and every peer reads the same weight. Put on a scale, it is
// weighed on the peer of the player who carried it there; the keeper names a price from that weight
// and the seller's own Commerce licence, and a sale takes the thing off the scale on every peer.
#include "engine/net/SyncVar.h"

#include <cstdint>
#include <string>

namespace fm {

class CharMovement;

class SellByWeight : public NetworkBehaviour {
public:
    /// The range of the weight drawn on the host, in kilograms.
    float minKG = 0.75f, maxKG = 5;
    /// Money paid per kilogram.
    int rewardPerKG = 5000;
    /// The name the keeper uses for it.
    std::string itemName = "Wary Mu Egg";
    /// An extra daily task counted when it is sold (0 for none).
    int taskWhenSold = 0;
    /// Announce the thing's arrival with a sound and a puff.
    bool playEffectOnSpawn = false;
    FIELDS(minKG, maxKG, rewardPerKG, itemName, taskWhenSold, playEffectOnSpawn)

    SyncVar<float> myWeight{this, 0.0f, &SellByWeight::onWeightChange};
    void onWeightChange(const float& oldWeight, const float& newWeight);

    float getMyWeight() const { return myWeight; }
    /// Draws a new weight (host).
    void generateWeight();
    /// The sale price on this peer: the weight's price plus the local Commerce licence's share.
    int getPrice() const;
    /// The price of a weight: kilograms times the rate, truncated, and a tenth of that per Commerce
    /// level on top, truncated too.
    static int priceFor(float kilograms, int perKilogram, int commerceLevel);

    /// Every peer: a thing last carried by `deliveredBy` came to rest on the scale of the keeper's
    /// place `keeperId`. The seller's peer holds the talk about it.
    static void placedOnScale(std::uint32_t deliveredBy, std::uint32_t itemDelivered, int keeperId);
    /// Host: the seller asks that the sold thing go. Only a thing sold by weight that the sender
    /// carried last is taken away; any other id is ignored.
    static bool hostRemoveSold(CharMovement& sender, std::uint32_t itemPlaced);

    void onStartServer() override;
    void onStart() override;
};

} // namespace fm
