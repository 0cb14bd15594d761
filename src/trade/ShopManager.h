#pragma once
// ShopManager: the shops' registry of stalls. Every stall of the game has a slot in one of twelve
// arrays, one per kind of shop; a stall's stock for the day is worked out alike on every peer from
// the day's mine seed, the date and where it stands, so only the sold flags travel: the host tells
// every peer when a stall is bought, and a peer asks the host once for all of them when its player
// first comes near a building's interior. Sold flags are cleared at the night's pass and never saved.
//
// The stalls themselves (ShopBuyDrop) are laid into each shop's interior from the layouts authored
// with the manager (data/trade/shops.json) when that interior is made.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "trade/shop/StallLayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fm {

class BuildingInterior;
class ShopBuyDrop;

/// One networked stall's slot.
struct NetStall {
    /// The stall view that last connected to this slot.
    Ref<ShopBuyDrop> connectedStall;
    /// The slot's item has been bought today.
    bool hasBeenSold = false;
    /// Shows the connected stall sold, with particles.
    void sellIfConnected();
};

class ShopManager : public Behaviour {
public:
    static ShopManager* manage;

    // --- Authored.
    /// How many slots each kind of stall has, in `stallTypes` order.
    std::vector<int> slotsPerKind;
    /// Where each interior's stalls stand and what they sell.
    std::vector<InteriorStalls> layouts;
    FIELDS(slotsPerKind, layouts)

    /// This peer has already asked the host for the sold flags.
    bool shopsStarSync = false;
    /// The twelve kinds' slots, in `stallTypes` order.
    std::array<std::vector<NetStall>, kStallKinds> quickGetList;
    /// Every catalogue item that plants a crop needing tilled soil, in catalogue order.
    std::vector<int> allSeeds;

    /// Makes every kind's slots, as many as the layouts give it, all unsold.
    void makeSlots();
    NetStall* connectStall(ShopBuyDrop& stall);
    void sellStall(int type, int id);
    void refreshNewDay();
    std::vector<bool> getBoolArrayForSync() const;
    /// Takes the host's sold flags; only the slots both sides have are read.
    void fillStallsFromRequest(const std::vector<bool>& flags);
    /// The slot of a kind and number; none outside the arrays.
    NetStall* slot(int type, int id);

    /// Lays the stalls of an interior's layout into its room (once per room).
    static void furnishInterior(BuildingInterior& room, int location);
    /// The first time the local player nears an interior: ask the host for the sold flags once.
    static void requestSoldFlagsOnce();

    // --- Network entry points.
    /// Take the host's sold flags of the shop stalls.
    static void receiveStallDetails(const std::vector<bool>& stallDetails);
    /// Mark a shop stall sold.
    static void stallSold(int stallTypeId, int shopStallNo);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void fillSeeds();
};

} // namespace fm
