#pragma once
// The first half of the scenarios that save a player indoors: a building put down by the player as its
// deed would put it, and the player taken in through its door.
#include "../player/PlayerStage.h"
#include "player/CharMovement.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/Game.h"
#include "town/doors/EntryExit.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

namespace fm::test {

/// Holds the title's camera still, puts the building of tile object `key` down on open land a little
/// way from `player`, lets it stand for ten frames, and returns its first tile.
inline ivec2 placeBuildingBy(Game& game, CharMovement& player, const char* key) {
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    const ivec2 at = PlayerStage::landNear(WorldManager::tileOf(player.object().position()), 6) + ivec2(-1, 2);
    WorldManager& world = *WorldManager::instance();
    world.settingsOf(ObjectTables::objectId(key))->placeMultiTiledObject(at.x, at.y, 1);
    world.refreshTileObjectsOnChunksInUse(at.x, at.y, false);
    game.step(10);
    return at;
}

/// Takes `player` through `door` (walking in by it is another scenario's); false when the door has not
/// taken them down into the interiors within a second.
inline bool takenInThrough(Game& game, CharMovement& player, EntryExit& door) {
    door.passThrough();
    return game.waitFor([&] { return player.object().position().y < -11; }, 60);
}

} // namespace fm::test
