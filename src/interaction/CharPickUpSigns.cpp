// Item signs and display stands: the interact button on a sign board or a stand, holding an item, asks
// the host to show that item there; the host checks that the tile holds a sign, or a stand with a place
// for that item, and that the player really holds the item, then tells every peer the new status.
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

namespace fm {
namespace check = callcheck;

int CharPickUp::heldItemId() const {
    const auto* equip = const_cast<Object&>(object()).get<EquipItemToChar>();
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* held = equip ? equip->itemCurrentlyHolding : nullptr;
    return held && catalogue ? catalogue->getInvItemId(held) : -1;
}

namespace {

/// The object on the tile shows this item: a picture sign shows anything, a display stand what it has a
/// place for (a dress form clothes, a catch case fish and bugs).
bool showsItemAt(const WorldManager& w, int x, int y, int itemId) {
    const TileObjectSettings* rules = w.settingsOf(w.onTileMap(x, y));
    // A display that holds the very item it was put down as gives that item back when taken up: showing
    // another there would turn the one held up into a second, free copy.
    if (!rules || rules->death.dropsStatusNumberOnDeath) return false;
    if (rules->parts.isItemSign) return true;
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(itemId) : nullptr;
    const auto model = rules->hasStatusLook && item ? TileObjectView::modelOf(*rules) : nullptr;
    return model && ClothingDisplay::takes(*model, *item);
}
} // namespace

ivec2 CharPickUp::signTakingHeldItem() const {
    const WorldManager* w = WorldManager::instance();
    const auto* interact = object().get<CharInteract>();
    if (!w || !interact) return {-1, -1};
    const ivec2 at = interact->selectedTile;
    if (!WorldManager::isPositionOnMap(at.x, at.y)) return {-1, -1};
    const int held = heldItemId();
    if (held < 0 || !showsItemAt(*w, at.x, at.y, held)) return {-1, -1};
    // Empty hands, or the sign shows that item already: nothing to ask.
    if (held < 0 || w->onTileStatusMap(at.x, at.y) == held || w->checkTileClientLock(at.x, at.y)) return {-1, -1};
    return at;
}

bool CharPickUp::changeSignAhead() {
    WorldManager* w = WorldManager::instance();
    const ivec2 at = signTakingHeldItem();
    if (!w || at.x < 0) return false;
    w->lockTileClient(at.x, at.y);
    CmdChangeSignItem(heldItemId(), at.x, at.y);
    return true;
}

void CharPickUp::hostChangeSignItem(int itemId, int x, int y) {
    const auto c = CmdChangeSignItem.name();
    WorldManager* w = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!w || !sharer || !check::tile(c, x, y) || !check::item(c, itemId)) return;
    if (!showsItemAt(*w, x, y, itemId)) {
        check::refuse(c, "the tile holds no sign or stand for that item");
        return;
    }
    if (heldItemId() != itemId) {
        check::refuse(c, "the player does not hold that item");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    sharer->RpcGiveOnTileStatus(itemId, x, y);
}

} // namespace fm
