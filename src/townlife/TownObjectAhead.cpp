#include "townlife/TownObjectAhead.h"

#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "interaction/ReachAhead.h"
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
    // The tile the highlighter shows is what the player means, whatever a step back or a nudge did to
    // the reach in front.
    if (const auto* interact = player.get<CharInteract>();
        interact && objectAt(interact->selectedTile.x, interact->selectedTile.y, key))
        return interact->selectedTile;
    for (const ivec2 tile : reachAhead(player))
        if (objectAt(tile.x, tile.y, key)) return tile;
    return std::nullopt;
}

} // namespace fm::townlife
