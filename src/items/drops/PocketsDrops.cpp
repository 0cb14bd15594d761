/*
 * Decides how items leave the local player's pockets: into a pond, onto the ground, or back into
 * the hand when there is no room. dropEachFrame reads the input and picks the slot, and the actual
 * drop is sent as a command through the local character. A slot is emptied only after its command
 * has been sent, so a refused drop loses nothing.
 */
#include "items/drops/PocketsDrops.h"

#include "engine/math/Maths.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ponds/FishPondDisplay.h"
#include "items/pockets/PocketsFullNotification.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

namespace fm::pockets {
namespace {

CharMovement* localCharacter() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

void refuse() {
    if (auto* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.buttonCantPressSound.get());
}

// Tests the same point that the drop command is sent with, as a place outdoors; without a world
// nothing fits.
bool fitsOnGround(int itemId, int amount) {
    const WorldManager* world = WorldManager::instance();
    return world && world->checkIfDropCanFitOnGround(itemId, amount, dropPointInFront(), nullptr);
}

/// A fish let go over a pond goes into it, unless the pond already holds five (as this peer knows
/// from the pond's text). False when there is no pond there.
bool dropIntoPond(InventorySlot& slot) {
    const WorldManager* world = WorldManager::instance();
    const vec3 at = dropPointInFront();
    if (!world || !world->IsFishPondInPos(at)) return false;
    const vec2 origin = world->findMultiTileObjectPos(math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2));
    const int x = static_cast<int>(origin.x), y = static_cast<int>(origin.y);
    // A full pond still returns true: the attempt has been dealt with, the fish stays in its slot,
    // and the caller must not drop it on the ground instead.
    if (FishPondDisplay::fishInPondAt(x, y) >= FishPondDisplay::kPlaces) {
        if (NotificationManager* notices = NotificationManager::manage; notices && notices->pocketsFull)
            notices->pocketsFull->showPondFull();
        refuse();
        return true;
    }
    // The character is not tested here; dropHeldItem has done so. The slot is cleared afterwards
    // because the command reads its item number.
    localCharacter()->CmdPlaceFishInPond(slot.itemNo, x, y);
    slot.updateSlotContentsAndRefresh(-1, 0);
    return true;
}

} // namespace

vec3 dropPointInFront() {
    const CharMovement* character = localCharacter();
    if (!character) return vec3(0);
    // The tile two units ahead of the character, snapped to the grid, as the tile highlighter shows it.
    const vec3 at = character->object().position();
    const vec3 ahead = at + character->object().forward() * 2.0f;
    // At x = 7.2 facing along x, the point ahead is 9.2, which gives 4.6, tile 5 and x = 10. The
    // height is the character's own.
    return {2.0f * math::roundHalfEven(ahead.x / 2), at.y, 2.0f * math::roundHalfEven(ahead.z / 2)};
}

bool dropInFrontOfLocalPlayer(int itemId, int stackAmount) {
    CharMovement* character = localCharacter();
    // False means no command was sent, so the caller must leave the slot as it is.
    if (!character || stackAmount < 1) return false;
    character->CmdDropItem(itemId, stackAmount, character->object().position(), dropPointInFront());
    return true;
}

void dropHeldItem(Inventory& inventory) {
    if (inventory.invSlots.empty() || inventory.quickBarIsLocked || !inventory.CanMoveCharacter()) return;
    InventorySlot& slot = inventory.invSlots[static_cast<std::size_t>(inventory.selectedSlot)];
    const InventoryItem* item = inventory.item(slot.itemNo);
    if (slot.isEmpty() || !item || !localCharacter()) return;
    // The pond is tried before the ground test, so a fish can go into it even where a drop would
    // not fit.
    if (item->fish && dropIntoPond(slot)) return inventory.equipNewSelectedSlot();
    if (!fitsOnGround(slot.itemNo, slot.stack)) {
        refuse();
        return;
    }
    if (item->hasFuel || item->hasColourVariation) {
        // The stack number of these items is not a count of pieces, so it goes along whole instead
        // of being reduced by one.
        if (dropInFrontOfLocalPlayer(slot.itemNo, slot.stack)) slot.updateSlotContentsAndRefresh(-1, 0);
    } else if (dropInFrontOfLocalPlayer(slot.itemNo, 1)) {
        // A tool empties its slot whatever its number says; a plain stack of 4 becomes 3.
        if (item->isATool || slot.stack <= 1)
            slot.updateSlotContentsAndRefresh(-1, 0);
        else
            slot.updateSlotContentsAndRefresh(slot.itemNo, slot.stack - 1);
    }
    inventory.equipNewSelectedSlot();
}

bool dropSlotWhole(Inventory& inventory, InventorySlot& slot) {
    // Each false return leaves the slot untouched, which lets dropEachFrame hand the item back.
    if (slot.isEmpty() || !inventory.isRealItem(slot.itemNo) || !fitsOnGround(slot.itemNo, slot.stack)) return false;
    if (!dropInFrontOfLocalPlayer(slot.itemNo, slot.stack)) return false;
    slot.updateSlotContentsAndRefresh(-1, 0);
    return true;
}

void dropEachFrame(Inventory& inventory) {
    const InputMaster* input = InputMaster::input;
    if (inventory.invOpen) {
        // The drop slot: what is put into it goes to the ground whole, or back into the hand.
        if (!inventory.weaponSlot.isEmpty()) {
            InventorySlot& dropSlot = inventory.weaponSlot;
            if (!dropSlotWhole(inventory, dropSlot)) {
                const int id = dropSlot.itemNo;
                // Worked out before either slot changes: 3 in the hand and 2 in the drop slot give
                // 5 back.
                const int back =
                    inventory.dragSlot.isEmpty() ? dropSlot.stack : inventory.dragSlot.stack + dropSlot.stack;
                inventory.dragSlot.updateSlotContentsAndRefresh(id, back);
                dropSlot.updateSlotContentsAndRefresh(-1, 0);
                refuse();
            }
            inventory.equipNewSelectedSlot();
        }
        // The drop button drops the item in the hand whole.
        if (input && input->drop() && !inventory.dragSlot.isEmpty()) {
            if (dropSlotWhole(inventory, inventory.dragSlot))
                inventory.equipNewSelectedSlot();
            else
                refuse();
        }
        // While the pockets are open the drop button acts only on the dragged item, never on the
        // selected slot.
        return;
    }
    if (input && input->drop() && !inventory.menuOpen) dropHeldItem(inventory);
}

} // namespace fm::pockets
