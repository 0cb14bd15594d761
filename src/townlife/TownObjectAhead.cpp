#include "townlife/TownObjectAhead.h"

#include "engine/scene/Object.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm::townlife {

bool objectAt(int x, int y, std::string_view key) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    const int id = ObjectTables::objectId(key);
    return id >= 0 && world->onTileMap(x, y) == id;
}

std::optional<ivec2> objectAhead(const Object& player, std::string_view key) {
    if (!WorldManager::instance()) return std::nullopt;
    vec3 ahead = player.forward();
    ahead.y = 0;
    for (float reach : {2.0f, 1.0f}) {
        const vec3 point = player.position() + ahead * reach;
        if (!WorldManager::isPositionOnMap(point)) continue;
        const ivec2 tile = WorldManager::tileOf(point);
        if (objectAt(tile.x, tile.y, key)) return tile;
    }
    return std::nullopt;
}

} // namespace fm::townlife
