/*
 * Checks on the holder's own peer that the tile ahead can take the powder, locks it, sends the
 * request to the host and takes one pinch from the hand. Every check comes before the lock, so a
 * refused pour costs nothing and leaves no tile locked.
 */
#include "tools/Instagrow.h"

#include "engine/scene/Registry.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

REGISTER_BEHAVIOUR(Instagrow)

void Instagrow::onCreate() { myChar = getInParents<CharMovement>(); }

// Stages count from 0, so the last is growthStages - 1: with 6 stages, status 4 can still grow and
// status 5 cannot. A negative id has no settings and is refused.
bool Instagrow::growsHere(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    const int id = world->onTileMap(x, y);
    const TileObjectSettings* rules = id >= 0 ? world->settingsOf(id) : nullptr;
    if (!rules || rules->growthStages <= 0 || !rules->growth.needsTilledSoil) return false;
    return world->onTileStatusMap(x, y) < rules->growthStages - 1;
}

void Instagrow::doDamageNow() {
    if (!myChar || !myChar->isLocalPlayer()) return;
    const CharInteract* interact = myChar->object().get<CharInteract>();
    WorldManager* world = WorldManager::instance();
    if (!interact || !world) return;
    const ivec2 at = tileAhead(*interact);
    if (!WorldManager::isPositionOnMap(at.x, at.y) || world->checkTileClientLock(at.x, at.y)) return;
    if (!growsHere(at.x, at.y)) return;
    // The tile waits for the host's answer, which brings the new stage and lets it go again.
    world->lockTileClient(at.x, at.y);
    myChar->CmdUseInstaGrow(at.x, at.y);
    if (Inventory* pockets = Inventory::instance()) pockets->consumeItemInHand();
}

} // namespace fm
