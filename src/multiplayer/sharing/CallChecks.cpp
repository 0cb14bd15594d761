/*
 * Tests single arguments of a received call and answers true to go on or false to stop. A passing
 * value returns at once and builds no text; a failing one ends in refuse, so a caller can join
 * checks with && and get one warning, for the first failure. Map, table and catalogue limits are
 * asked of WorldManager and Inventory at each call, so nothing here holds a copy that could go
 * stale.
 */
#include "multiplayer/sharing/CallChecks.h"

#include "engine/core/Log.h"
#include "items/catalogue/Inventory.h"
#include "world/grid/WorldManager.h"

#include <cmath>

namespace fm::callcheck {

bool refuse(std::string_view call, std::string_view why) {
    log::warn("{} refused: {}", call, why);
    return false;
}

// The wide type takes an int of either sign unchanged. A rotation of 5 is logged as "rotation 5 is
// outside 0..4".
bool inRange(std::string_view call, std::string_view what, long long value, long long lo, long long hi) {
    if (value >= lo && value <= hi) return true;
    return refuse(call, fmt::format("{} {} is outside {}..{}", what, value, lo, hi));
}

bool tile(std::string_view call, int x, int y) {
    if (WorldManager::isPositionOnMap(x, y)) return true;
    return refuse(call, fmt::format("tile ({}, {}) is off the map", x, y));
}

bool house(std::string_view call, int houseX, int houseY) {
    // Only the pair means the island: (-1, 3) goes on to the map test like any other tile.
    if (houseX == -1 && houseY == -1) return true;
    if (WorldManager::isPositionOnMap(houseX, houseY)) return true;
    return refuse(call, fmt::format("house ({}, {}) is neither the island nor on the map", houseX, houseY));
}

bool houseTile(std::string_view call, int x, int y, int houseX, int houseY) {
    if (!house(call, houseX, houseY)) return false;
    // house() has already passed, so houseX alone tells the island from a house, given that no map
    // tile has x = -1.
    if (houseX == -1) return tile(call, x, y);
    const bool inside = WorldManager::checkIfOnMap(x, true) && WorldManager::checkIfOnMap(y, true);
    if (inside) return true;
    return refuse(call, fmt::format("tile ({}, {}) is outside the house", x, y));
}

bool chunk(std::string_view call, int chunkX, int chunkY) {
    if (WorldManager::isChunkOrigin(chunkX, chunkY)) return true;
    return refuse(call, fmt::format("({}, {}) is not a chunk corner of the map", chunkX, chunkY));
}

bool item(std::string_view call, int id, bool allowNone) {
    if (allowNone && id == -1) return true;
    const auto* inventory = Inventory::instance();
    // Without an inventory the count is 0, so every id is refused except an allowed -1.
    const int count = inventory ? static_cast<int>(inventory->allItems.size()) : 0;
    if (id >= 0 && id < count) return true;
    return refuse(call, fmt::format("item {} is not in the catalogue of {}", id, count));
}

bool tileObject(std::string_view call, int id, bool allowEmpty) {
    if (allowEmpty && id == -1) return true;
    const auto* world = WorldManager::instance();
    // Missing tables refuse the id instead of letting it through.
    if (world && world->validObjectId(id)) return true;
    return refuse(call, fmt::format("tile object {} is not in the tables", id));
}

bool groundType(std::string_view call, int id) {
    const auto* world = WorldManager::instance();
    if (world && world->validGroundId(id)) return true;
    return refuse(call, fmt::format("ground type {} is not in the table", id));
}

bool rotation(std::string_view call, int value) { return inRange(call, "rotation", value, 0, 4); }

bool netId(std::string_view call, unsigned id) {
    if (id != 0) return true;
    return refuse(call, "it names no object");
}

bool finite(std::string_view call, vec2 v) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    return refuse(call, "a position is not a finite number");
}

bool finite(std::string_view call, vec3 v) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    return refuse(call, "a position is not a finite number");
}

// Tests the four parts only; the quaternion's length is not looked at, so a handler that needs a
// unit rotation must normalise it.
bool finite(std::string_view call, quat q) {
    if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) return true;
    return refuse(call, "a rotation is not a finite number");
}

bool length(std::string_view call, std::string_view what, std::size_t size, std::size_t expected) {
    if (size == expected) return true;
    return refuse(call, fmt::format("{} holds {} values, not {}", what, size, expected));
}

// An empty array passes, unlike in length(), where the size must match exactly.
bool atMost(std::string_view call, std::string_view what, std::size_t size, std::size_t most) {
    if (size <= most) return true;
    return refuse(call, fmt::format("{} holds {} entries, more than {}", what, size, most));
}

} // namespace fm::callcheck
