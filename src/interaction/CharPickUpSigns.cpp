// Item signs: the interact button on a sign board, holding an item, asks the host to show that item on
// the sign; the host checks that the tile holds an item sign and that the player really holds the item,
// then tells every peer the sign's new status.
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {
namespace check = callcheck;

namespace {
/// The id of the item a player's object holds, or -1.
int heldItemId(const Object& player) {
    const auto* equip = const_cast<Object&>(player).get<EquipItemToChar>();
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* held = equip ? equip->itemCurrentlyHolding : nullptr;
    return held && catalogue ? catalogue->getInvItemId(held) : -1;
}

bool itemSignAt(const WorldManager& w, int x, int y) {
    const TileObjectSettings* rules = w.settingsOf(w.onTileMap(x, y));
    return rules && rules->parts.isItemSign;
}
} // namespace

ivec2 CharPickUp::signTakingHeldItem() const {
    const WorldManager* w = WorldManager::instance();
    const auto* interact = object().get<CharInteract>();
    if (!w || !interact) return {-1, -1};
    const ivec2 at = interact->selectedTile;
    if (!WorldManager::isPositionOnMap(at.x, at.y) || !itemSignAt(*w, at.x, at.y)) return {-1, -1};
    const int held = heldItemId(object());
    // Empty hands, or the sign shows that item already: nothing to ask.
    if (held < 0 || w->onTileStatusMap(at.x, at.y) == held || w->checkTileClientLock(at.x, at.y)) return {-1, -1};
    return at;
}

bool CharPickUp::changeSignAhead() {
    WorldManager* w = WorldManager::instance();
    const ivec2 at = signTakingHeldItem();
    if (!w || at.x < 0) return false;
    w->lockTileClient(at.x, at.y);
    CmdChangeSignItem(heldItemId(object()), at.x, at.y);
    return true;
}

void CharPickUp::hostChangeSignItem(int itemId, int x, int y) {
    constexpr auto c = "CmdChangeSignItem";
    WorldManager* w = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!w || !sharer || !check::tile(c, x, y) || !check::item(c, itemId)) return;
    if (!itemSignAt(*w, x, y)) {
        check::refuse(c, "the tile holds no item sign");
        return;
    }
    if (heldItemId(object()) != itemId) {
        check::refuse(c, "the player does not hold that item");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    sharer->RpcGiveOnTileStatus(itemId, x, y);
}

} // namespace fm
