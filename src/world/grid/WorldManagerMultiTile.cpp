// Finding the origin of a multi-tile object from any tile it covers.
#include "engine/core/Log.h"
#include "world/grid/WorldManager.h"

namespace fm {

// The walk runs left along the origin's row (-4 tiles) to the origin's column (a -3 tile or the
// origin), then down that column. A step budget guards against malformed covers.
vec2 WorldManager::findMultiTileObjectPos(int x, int y, const Grid<std::int32_t>* houseObjects) const {
    const Grid<std::int32_t>& grid = houseObjects ? *houseObjects : onTileMap;
    const bool inside = houseObjects != nullptr;
    const auto at = [&](int cx, int cy) { return grid.get(cx, cy, -1); };
    if (at(x, y) >= -1) return {x, y};
    int dx = 0, dy = 0, budget = 1000;
    bool foundX = false, foundY = false;
    while (!foundX || !foundY) {
        if (--budget < 1) {
            log::warn("Search size reached - This should never be called.");
            return {x, y};
        }
        if (!foundX) {
            const int c = x + dx;
            if (!checkIfOnMap(c, inside)) {
                dx = 0;
                foundX = true;
            } else if (at(c, y) == -4) {
                --dx;
                if (checkIfOnMap(c - 1, inside) && at(c - 1, y) != -4) foundX = true;
            } else if (at(c, y) == -3) {
                foundX = true;
            } else {
                --dx;
            }
            continue;
        }
        const int r = y + dy;
        if (!checkIfOnMap(r, inside) || !checkIfOnMap(x + dx, inside)) {
            dy = 0;
            foundY = true;
        } else if (at(x + dx, r) == -3) {
            --dy;
            if (checkIfOnMap(r - 1, inside) && at(x + dx, r - 1) != -3) foundY = true;
        } else {
            foundY = true;
        }
    }
    return {x + dx, y + dy};
}

} // namespace fm
