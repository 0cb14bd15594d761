#pragma once
// What the field guide, book, display and pond scenarios start from: the shipped main scene with a
// generated island, this peer hosting and its player stood on open, level land near the dock, facing
// -z (toward the camera), so what it drops or faces is the tile one lower in y.
#include "support/HostOnOpenLand.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

namespace fm::test::guide {

class GuideStage : public HostOnOpenLand {
protected:
    GuideStage() : HostOnOpenLand(3) {}

    int id(const char* key) const { return pockets->idOfKey(key); }
    InventorySlot& hand() { return pockets->invSlots[0]; }
    void hold(const char* key, int amount = 1) {
        hand().updateSlotContentsAndRefresh(id(key), amount);
        pockets->equipNewSelectedSlot();
        game->step(3);
    }
    /// Stands an object on a tile with a status, as the host's world keeps it, and shows it.
    TileObjectView* standObject(ivec2 at, const char* key, int status) {
        WorldManager& world = *WorldManager::instance();
        world.onTileMap(at.x, at.y) = ObjectTables::objectId(key);
        world.onTileStatusMap(at.x, at.y) = status;
        world.rotationMap(at.x, at.y) = 1;
        world.onTileChunkHasChanged(at.x, at.y);
        world.addToChunksToRefreshList(at.x, at.y);
        game->step(5);
        showChunksNow();
        game->step(5);
        return world.findTileObjectInUse(at.x, at.y);
    }
};

} // namespace fm::test::guide
