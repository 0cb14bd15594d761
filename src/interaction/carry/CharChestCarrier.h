#pragma once
// CharChestCarrier: the chest trolley's part of the player object. With the trolley in hand, Use on
// a placed chest lifts it, contents and all, onto the trolley; Use again sets it down on the selected
// tile. The host holds the chest's container record while it travels (out of the container lists,
// yet saved at its old place) and shares only which chest is carried. On the carrier's own peer the
// trolley item stands in for the chest's placeable, so the placement preview shows the chest where
// it would go. The host moves the record to its new place only once it has itself accepted the
// placement of that very chest there; the trolley is never used up by setting a chest down.
//
// Declaration order of the commands and calls below is the wire order.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class CharInteract;
class ChestCarrierObject;
struct Chest;
struct InventoryItem;

/// The tag of the trolley's item: held items with it read Use themselves.
inline constexpr const char* kChestTrolleyTag = "chestTrolley";

class CharChestCarrier : public NetworkBehaviour {
public:
    // --- Authored
    /// Key of the trolley's item.
    std::string trolleyObject = "chestTrolley";
    FIELDS(trolleyObject)

    /// Tile object id of the carried chest, -1 for none; set by the host.
    SyncVar<int> carryingChestId{this, -1, &CharChestCarrier::OnChestCarryChange};

    // --- Looked up when the object starts
    Ref<CharInteract> myInteract;
    /// The chest shown on the trolley on this peer.
    Ref<Object> carryingPrefab;
    /// Host: the carried chest's container record (only ever set on a live player, never on a template).
    std::shared_ptr<Chest> carryingChestDetails;
    /// The trolley held by this player on this peer.
    Ref<ChestCarrierObject> carrierInPlayerHands;

    /// Host: where the carried chest stood, so a save made during the trip can put it back there.
    struct Origin {
        int tileObjectId = -1, xPos = 0, yPos = 0, houseX = -1, houseY = -1, rotation = 1;
        /// Taken from the island's own containers (not the mine's or the visiting island's).
        bool island = true;
    };
    Origin carriedFrom;
    /// The local player's quick bar is held on the trolley by it (kept here: the held object is rebuilt).
    bool quickBarLockedByTrolley = false;

    bool IsHoldingChest() const { return carryingChestId.get() != -1; }
    /// A second press is needed: inside a player house, or for a chest that covers several tiles.
    bool NeedsToEnterPlacementMode() const;
    /// The first press for such a chest: the use step enters placing mode.
    void EnterPlacementMode();
    bool CheckIfChestIsOnSelectedTileForButtonPress() const;
    /// A liftable chest stands on the tile (island grid outdoors); items on top stop it, with a notice.
    bool IsChestOnSelectedTile(int xPos, int yPos) const;
    /// The carried chest fits at the tile: nothing in the way and, for a large one, its footprint free.
    bool IfMultiTiledObjectAndCanBePlacedHere(int xPos, int yPos) const;
    /// Client: asks the host to lift the chest on the selected tile.
    void PickUpChestAtCurrentPos();
    /// Client: sets the chest down on the selected tile; true when the placement was really sent.
    bool PutDownChestAtCurrentPos();
    void SetCarrierInPlayerHands(ChestCarrierObject* newLocalCarrier);
    /// Rebuilds the chest shown on the trolley.
    void ShowNewPrefabOnTrolley();

    /// The trolley's item definition on this peer, or none.
    const InventoryItem* trolleyItem() const;
    /// The item a chest of this kind is taken back as (its own drop, else the item that places it).
    static int chestItemOf(int tileObjectId);
    /// The item is a chest trolley: it reads Use itself, and setting a chest down never uses it up.
    static bool standsInForChest(const InventoryItem& item);
    /// Host: the player's trolley carries exactly this chest.
    bool carries(int tileObjectId) const { return IsHoldingChest() && carryingChestId.get() == tileObjectId; }
    /// Host: the placement of the carried chest at (x, y) was accepted; the record may now move there.
    void notePlacementAccepted(int xPos, int yPos);

    // --- Client to host, in wire order
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdPickUpChest, &CharChestCarrier::hostPickUpChest);
    Command<std::int32_t, std::int32_t> FM_REMOTE(CmdPlaceTheChest, &CharChestCarrier::hostPlaceTheChest);
    // --- Host to every peer
    CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t>
        FM_REMOTE(RpcRemoveChestFromClientsListsIfItsThere, &CharChestCarrier::onRemoveChestFromClientsLists);

    // --- Host bodies; public so scenarios can run the host's checks directly.
    void hostPickUpChest(std::int32_t xPos, std::int32_t yPos);
    void hostPlaceTheChest(std::int32_t xPos, std::int32_t yPos);
    /// Host: a chest's own item and every filled slot of its record, as drops kept in the save.
    static void dropChestAsSavedDrops(int tileObjectId, const Chest& record, vec3 at);
    /// Host: the carrier leaves with a chest: its item and its contents stay behind as saved drops.
    void dropCarriedChestWhereStanding();

    /// The local player's carrier, or none.
    static CharChestCarrier* local();
    /// Every player's carrier on this peer.
    static const std::vector<CharChestCarrier*>& all();

    void onCreate() override;
    void onStart() override;
    void onStartClient() override;
    void onStopNetwork() override;
    void onDestroy() override;

private:
    void OnChestCarryChange(const int& oldId, const int& newId);
    /// The hook's work: the view, and on the local player the trolley's stand-in placeable.
    void applyCarriedChest();
    void onRemoveChestFromClientsLists(std::int32_t xPos, std::int32_t yPos, std::int32_t houseX, std::int32_t houseY);
    /// Host: gives the carried record back to nobody and forgets it.
    void releaseCarriedRecord();
    /// Host: the placement accepted for the carried chest since it was lifted, if any.
    std::optional<ivec2> acceptedPlacement_;
};

} // namespace fm
