// The object buttons on the tiles in front: interact opens and closes gates and picks ripe plants; the
// other button takes a placed object back (the host removes it, and its removal drops the item that placed it).
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "items/pockets/PocketsFullNotification.h"
#include "looks/equip/EquipItemToChar.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <cmath>

namespace fm {

namespace {
/// The player can reach a tile: near enough and about level with it.
bool inReach(const Object& player, const WorldManager& w, int x, int y) {
    const vec3 p = player.position();
    const float dx = p.x - 2.0f * x, dz = p.z - 2.0f * y;
    const float h = static_cast<float>(w.heightMap(x, y));
    return std::sqrt(dx * dx + dz * dz) < 5 && p.y > h - 1.5f && p.y < h + 1.5f;
}
} // namespace

bool CharInteract::CanCurrentTileBePickedUp() const {
    auto* w = WorldManager::instance();
    if (!w || (myEquip && myEquip->IsInsideNonPlayerHouse()) || !objectAttacking) return false;
    const TileObjectSettings* rules = w->settingsOf(objectAttacking->tileObjectId);
    if (!rules || !rules->canBePickedUp) return false;
    if (rules->hasChanger) return w->onTileStatusMap(selectedTile.x, selectedTile.y) < 0;
    return true;
}

bool CharInteract::selectedObjectHoldsSomething() const {
    auto* w = WorldManager::instance();
    if (!w || !objectAttacking || (myEquip && myEquip->IsInsideNonPlayerHouse())) return false;
    const TileObjectSettings* rules = w->settingsOf(objectAttacking->tileObjectId);
    if (!rules || !rules->canBePickedUp || !WorldManager::isPositionOnMap(selectedTile.x, selectedTile.y)) return false;
    const int status = w->onTileStatusMap(selectedTile.x, selectedTile.y);
    // A machine with something in it, or furniture with something on it. Whether a chest is empty
    // is the host's to tell: it keeps the contents, and answers with the same notice.
    return (rules->hasChanger && status >= 0) || (rules->hasFurniture && status >= 1);
}

void CharInteract::pickUpTileObject() {
    if (_isInsidePlayerHouse) {
        if (!IsPlacingDeed) pickUpInsideHouse();
        return;
    }
    auto* w = WorldManager::instance();
    // A view shown since the last refresh (a thing just put down) is taken as it is now.
    if (w && !objectAttacking) objectAttacking = w->findTileObjectInUse(selectedTile.x, selectedTile.y);
    if (!w || IsPlacingDeed) return;
    if (myEquip && myEquip->IsInsideBuilding) return;
    const int x = selectedTile.x, y = selectedTile.y;
    // What stands on furniture comes off before the furniture itself, even while someone sits on it.
    if (CanCurrentTileBePickedUp() && takeOffFurniture(x, y)) return;
    if (selectedObjectHoldsSomething()) return mustBeEmpty();
    if (!CanCurrentTileBePickedUp()) return;
    if (w->checkTileClientLock(x, y)) return;
    w->lockTileClient(x, y);
    pickUpAsked_ = {x, y};
    CmdPickUpOnTile(x, y);
}

void CharInteract::onMustBeEmpty(ConnectionId) { mustBeEmpty(); }

void CharInteract::mustBeEmpty() {
    if (auto* w = WorldManager::instance(); w && WorldManager::isPositionOnMap(pickUpAsked_.x, pickUpAsked_.y))
        w->unlockClientTile(pickUpAsked_.x, pickUpAsked_.y);
    pickUpAsked_ = {-1, -1};
    NotificationManager* notices = NotificationManager::manage;
    if (notices && notices->pocketsFull) notices->pocketsFull->showMustBeEmpty();
}

bool CharInteract::interactWithTile() {
    auto* w = WorldManager::instance();
    if (!w || IsPlacingDeed || (myEquip && myEquip->IsInsideBuilding)) return false;
    for (const ivec2 tile : listWaitCheckPos) {
        if (!WorldManager::isPositionOnMap(tile.x, tile.y)) continue;
        const TileObjectSettings* rules = w->settingsOf(w->onTileMap(tile.x, tile.y));
        if (!rules || !inReach(object(), *w, tile.x, tile.y)) continue;
        // Gates answer when they are the selected tile; the lock tested is that of the gate's own tile.
        // A gate that needs a key opens only by the key's use, never by hand.
        if (rules->hasOnOff && !rules->onOff.needsKey() && tile == selectedTile &&
            !w->checkTileClientLock(tile.x, tile.y)) {
            w->lockTileClient(tile.x, tile.y);
            CmdOpenClose(tile.x, tile.y);
            return true;
        }
        if (rules->growthStages > 0 && harvestTileByHand(tile.x, tile.y)) return true;
    }
    return false;
}

} // namespace fm
