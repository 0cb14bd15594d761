#pragma once
// DroppedItem: one item lying on the ground, shared with every peer. Only the host creates, merges,
// moves and removes drops (through the world's drop list and the world-sharing object's spawners);
// every peer draws the drop from its synchronised item and amount, lets it slide and fall to its
// synchronised resting place, and plays the bounce and the flight to whoever picks it up. A drop holds
// an item id and an amount, never a reference to an item.
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace fm {

/// The bounce of one model anchor of a drop when it lands or its amount changes.
class DroppedItemBounce : public Behaviour {
public:
    /// Stops a running bounce and starts a new one.
    void bounceNow();

private:
    Routine bounce();
    RoutineHandle running_;
};

class DroppedItem : public NetworkBehaviour {
public:
    /// The level a drop was made on.
    enum class DroppedLocation { Overworld = 0, Underworld = 1, OffIsland = 2 };

    /// A stack this large shows as a bag instead of single models.
    static constexpr int bagAmount = 6;
    /// The dropper's pick-up delay: tally values at or below this name the player who dropped it.
    static constexpr int dropperTallyBase = -5;

    // --- Authored parts of the drop template
    /// The visual root; its animator stays off until the drop is picked up.
    Ref<Object> bounceAnimation;
    /// The bag shown for large stacks, and the anchor of the item's picture on it.
    Ref<Object> bagDrop, bagDropSprite;
    /// Where one model falls into the bag.
    Ref<Object> dropForBagPos;
    /// The five anchors of single models.
    std::vector<Ref<Object>> otherDropPos;
    FIELDS(bounceAnimation, bagDrop, bagDropSprite, dropForBagPos, otherDropPos)

    // --- Synchronised, in wire order
    SyncVar<std::int32_t> myItemId{this, -1, &DroppedItem::dropItem};
    SyncVar<std::int32_t> stackAmount{this, 0, &DroppedItem::onStackChange};
    SyncVar<vec3> desiredPos{this, vec3(-1, -1, -1), &DroppedItem::onDesiredPosChange};
    /// 0 or more: a skill whose end-of-day tally counts the pick-up; -1 nothing; -5 or less: the
    /// connection of the player who dropped it (-5 the host, -6 connection 1 ...), the same on every peer.
    SyncVar<std::int32_t> endOfDayTallyType{this, -1, &DroppedItem::OnChangeTallyType};

    CallToAll<std::uint32_t> FM_REMOTE(RpcMoveTowardsPickedUpBy, &DroppedItem::onMoveTowardsPickedUpBy);

    // --- State
    /// Host: the house the drop lies in, as its tile (-1, -1 outdoors).
    ivec2 insideHouse{-1, -1};
    /// Host: the drop is written to the save.
    bool saveDrop = false;
    /// Host: the level the host was on when the drop was made.
    DroppedLocation droppedOnMap = DroppedLocation::Overworld;
    /// Host: handed to a player; any further request for it is ignored.
    bool pickedUp = false;
    /// A pick-up has been announced to this peer.
    bool hasBeenPickedUp = false;
    /// Has gone under water once.
    bool fellinWater = false;
    /// The tile under the resting position.
    vec2 onTile{0, 0};

    /// Host: the tally value naming the player of a connection.
    static std::int32_t tallyForDropper(ConnectionId connection) { return dropperTallyBase - connection; }
    /// Every live drop on this peer, the host's list being the world's `itemsOnGround`.
    static std::vector<DroppedItem*> allOnThisPeer();

    /// Host: sets the resting position (x, height, z), nudged apart from other drops on its tile.
    void setDesiredPos(float height, float xPos, float yPos);
    /// Host: hands the drop to a player: out of the world's list, removed 0.12 s later.
    void pickUp();
    /// The picking peer, right after it sends its request: no second pick-up from here.
    void pickUpLocal();
    /// Host: gone at once (dug under, eaten).
    void bury();
    bool IsDropOnCurrentLevel() const;
    bool HasBeenPickedUp() const { return pickedUp; }
    /// The level the local clock says this peer is on.
    static DroppedLocation currentLevel();

    BoxCollider* collider() const { return myCollider_.get(); }

    void onCreate() override;
    void onStartServer() override;
    void onStartClient() override;
    void onStopNetwork() override;

private:
    void dropItem(const std::int32_t& old, const std::int32_t& now);
    void onStackChange(const std::int32_t& old, const std::int32_t& now);
    void onDesiredPosChange(const vec3& old, const vec3& now);
    void OnChangeTallyType(const std::int32_t& old, const std::int32_t& now);
    void onMoveTowardsPickedUpBy(std::uint32_t pickedUpBy);

    /// Shows the bag or up to five models for the current item and amount.
    void draw();
    void clearAnchor(int index);
    Object* makeModel(Object& parent, int itemId) const;
    void bagAnimation();
    Routine fallToPosition();
    Routine flyTo(std::uint32_t pickedUpBy);
    Routine dropperDelay();
    void playDropSound() const;

    Ref<BoxCollider> myCollider_;
    std::vector<Ref<Object>> otherDropPrefabs_ = std::vector<Ref<Object>>(5);
    Ref<Object> dropForBagObject_;
    RoutineHandle droppingToPosRoutine_;
    vec3 vel_{0};
    bool listed_ = false;
};

} // namespace fm
