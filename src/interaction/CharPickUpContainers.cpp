// The interact button on a container: finding the one in front and asking the host to open it.
#include "interaction/CharPickUp.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

ivec2 CharPickUp::containerAhead() const {
    const WorldManager* world = WorldManager::instance();
    const ContainerManager* manager = ContainerManager::manage;
    if (!world || !manager || world->onTileMap.empty()) return {-1, -1};
    const vec3 at = object().position();
    vec3 ahead = object().forward();
    ahead.y = 0;
    // The tile a reach ahead, then the one just in front: a chest is opened from beside it.
    for (float reach : {2.0f, 1.0f}) {
        // Objects stand at tile centres (2x, 2y): a tile spans a unit either side of its centre.
        const vec3 point = at + ahead * reach + vec3(1, 0, 1);
        if (!WorldManager::isPositionOnMap(point)) continue;
        const ivec2 tile = WorldManager::tileOf(point);
        const vec2 origin = world->findMultiTileObjectPos(tile.x, tile.y);
        const ivec2 place(static_cast<int>(origin.x), static_cast<int>(origin.y));
        if (manager->containerKindAt(place.x, place.y, -1, -1).container) return place;
    }
    return {-1, -1};
}

bool CharPickUp::openContainerAhead() {
    ContainerManager* manager = ContainerManager::manage;
    const ivec2 place = containerAhead();
    if (!manager || place.x < 0) return false;
    if (manager->containerKindAt(place.x, place.y, -1, -1).stash) {
        manager->openStash(0);
        CmdOpenStash(0);
    } else {
        CmdOpenChest(place.x, place.y);
    }
    return true;
}

} // namespace fm
