// The slot rule of worn items: which item an equipment slot of given kinds accepts.
#include "items/catalogue/Inventory.h"
#include "items/catalogue/ItemParts.h"

namespace fm {

bool Equipable::canEquipInThisSlot(int inventoryId) const {
    if (inventoryId == -1) return true;
    Inventory* inventory = Inventory::instance();
    const InventoryItem* item = inventory ? inventory->item(inventoryId) : nullptr;
    if (!item || !item->equipable) return false;
    const Equipable& other = *item->equipable;
    return (face && other.face) || (idol && other.idol) || (hat && other.hat) || (shirt && other.shirt) ||
           (pants && other.pants) || (shoes && other.shoes);
}

} // namespace fm
