#pragma once
// Dropping from the pockets onto the ground: the drop button on the held item in play, and in the
// pockets window on the item in the hand or in the drop slot. Every drop goes to the host as the local
// player's drop command, from the character toward the tile in front of it.
#include "engine/math/Vec.h"

namespace fm {

class Inventory;
class InventorySlot;

namespace pockets {

/// Where a drop from the local player comes to rest: the tile in front, at the character's height.
vec3 dropPointInFront();
/// Sends the local player's drop of a whole amount; false when there is no local player.
bool dropInFrontOfLocalPlayer(int itemId, int stackAmount);
/// The drop button in play: the held item, one at a time, or whole when it carries fuel or a colour.
void dropHeldItem(Inventory& inventory);
/// A slot dropped whole when the ground takes it; false (and the slot untouched) when it does not.
bool dropSlotWhole(Inventory& inventory, InventorySlot& slot);
/// Each frame: the drop button and the drop slot.
void dropEachFrame(Inventory& inventory);

} // namespace pockets
} // namespace fm
