/*
 * Finds dropped items around a point ahead of the vehicle and passes those the caller's filter
 * accepts to the local player's normal pickup.
 */
#include "vehicles/VehicleSweep.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"

namespace fm {

void sweepUpAhead(const Object& vehicle, unsigned dropLayer, const std::function<bool(const InventoryItem&)>& wanted) {
    const Inventory* pockets = Inventory::instance();
    CharInteract* local = CharInteract::local();
    CharPickUp* hands = local ? local->object().get<CharPickUp>() : nullptr;
    if (!pockets || !hands || !pockets->CanMoveCharacter()) return;
    // With the radius of 5, the sweep reaches 7 units ahead of the vehicle and 3 behind it.
    const vec3 ahead = vehicle.position() + vehicle.forward() * 2.0f;
    for (Collider* collider : Physics::overlapSphere(ahead, 5, dropLayer)) {
        // The collider may sit on a child of the drop, so the search goes up through its parents.
        DroppedItem* drop = collider ? collider->object().getInParents<DroppedItem>() : nullptr;
        if (!drop || !drop->isSpawned() || !drop->object().activeInHierarchy()) continue;
        const InventoryItem* item = pockets->item(drop->myItemId.get());
        if (item && wanted(*item)) hands->pickUpDroppedItem(*drop, false);
    }
}

} // namespace fm
