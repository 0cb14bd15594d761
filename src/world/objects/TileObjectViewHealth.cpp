/*
 * Looks up the full health in the settings row of the view's object id, zero without a world or
 * valid id.
 */
#include "engine/core/Fault.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

namespace fm {

float TileObjectView::currentHealth() const {
    notBuiltYet("tile objects losing health to tools");
    WorldManager* world = WorldManager::instance();
    return world && world->validObjectId(tileObjectId) ? world->allObjectSettings[tileObjectId].fullHealth : 0;
}

} // namespace fm
