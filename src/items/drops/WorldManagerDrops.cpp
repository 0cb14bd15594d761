// The world's list of items on the ground and where a new one may come to rest: never inside a wall, a
// rock or a piece of furniture, merged into a like drop already lying on the tile, moved aside when an
// object is placed over it and kept at ground level when the ground is dug or raised.
#include "engine/core/Fault.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "town/houses/HouseManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {
namespace {

// Tile object id on which a drop takes its height from the status map instead of the height map;
// see restingOn in moveDropPosToSafeOutside().
constexpr int raisedDeck = 15;
// Bounds the random walk in moveDropPosToSafeOutside(), so that it ends even where nothing free is
// found.
constexpr int walkSteps = 299;
// In world units, where a tile is 2 wide, so only drops lying almost on one another count as too
// close.
constexpr float tooClose = 0.2f;

/// The tile a drop is tested on: whole units rounded half to even, then halved dropping the remainder.
ivec2 dropTestTile(vec3 pos) { return {math::roundHalfEven(pos.x) / 2, math::roundHalfEven(pos.z) / 2}; }
/// The standard tile of a world position.
ivec2 standardTile(vec3 pos) { return {math::roundHalfEven(pos.x / 2), math::roundHalfEven(pos.z / 2)}; }
/// Truncated toward zero, then halved: the tile whose height a candidate takes.
ivec2 truncatedTile(vec3 pos) { return {math::truncate(pos.x) / 2, math::truncate(pos.z) / 2}; }

// A negative id gives null before the settings are asked for; spaceCanBeDroppedOn() takes null as
// blocked.
const TileObjectSettings* rulesOf(const WorldManager& world, int id) {
    return id >= 0 ? world.settingsOf(id) : nullptr;
}

// The list may hold an empty reference or an object already marked for destruction, so the
// searches below filter with this.
bool isLive(const Ref<DroppedItem>& drop) { return drop && !drop->object().destroyPending(); }

/// Inside a house a drop comes to rest on the free floor cell nearest where it fell, never in a piece of
/// furniture nor beyond the walls.
vec3 restInsideHouse(const HouseDetails& house, vec3 at) {
    const vec3 origin = HouseManager::cellPosition(0, 0, house.xPos, house.yPos);
    const ivec2 floor = house.currentFloor();
    // Cells lie 2 units apart: a fall 5.2 units along x from the origin is 2.6 cells, so cell 3,
    // whose place is 6 units along.
    const ivec2 fell(math::roundHalfEven((at.x - origin.x) / 2), math::roundHalfEven((at.z - origin.z) / 2));
    ivec2 best(-1);
    int bestDistance = 1 << 30;
    for (int y = 0; y < floor.y; ++y)
        for (int x = 0; x < floor.x; ++x) {
            const int d = (x - fell.x) * (x - fell.x) + (y - fell.y) * (y - fell.y);
            // Squared distance is enough for comparing, and the strict test keeps the first of
            // equally near cells in row order.
            if (house.houseMapOnTile(x, y) == HouseDetails::empty && d < bestDistance) {
                bestDistance = d;
                best = ivec2(x, y);
            }
        }
    // With no empty cell the drop keeps its x and z and takes the height of the house's origin
    // cell.
    if (best.x < 0) return vec3(at.x, origin.y, at.z);
    return origin + vec3(2.0f * best.x, 0, 2.0f * best.y);
}

} // namespace

// Merging is tried before anything is created, on the tile asked for rather than the one a new
// drop would be moved to. Null therefore has two meanings: nothing was dropped, or the whole
// amount went into a drop already lying there. tryNotToStack skips the merge.
DroppedItem* WorldManager::dropAnItem(int itemId, int stackAmount, vec3 positionToDrop, const HouseDetails* inside,
                                      bool tryNotToStack) {
    const Inventory* inventory = Inventory::instance();
    if (!inventory || !inventory->isRealItem(itemId) || stackAmount < 1) return nullptr;
    if (!tryNotToStack) {
        const ivec2 tile = standardTile(positionToDrop);
        if (tryAndStackItem(itemId, stackAmount, tile.x, tile.y, inside)) return nullptr;
    }
    const Object* source = Scene::current().findTemplate("DroppedItem");
    if (!source) {
        log::error("no drop template: {} of item {} not dropped", stackAmount, itemId);
        return nullptr;
    }
    Object* made = Scene::current().instantiate(*source, positionToDrop, quat(1, 0, 0, 0));
    auto* drop = made->get<DroppedItem>();
    const vec3 p = inside ? restInsideHouse(*inside, positionToDrop) : moveDropPosToSafeOutside(positionToDrop, true);
    // getAllDropsOnTile() accepts only drops whose insideHouse is (-1, -1), so this mark keeps an
    // indoor drop out of outdoor merging, height updates and moving aside.
    if (inside) drop->insideHouse = ivec2(inside->xPos, inside->yPos);
    // The height goes first, then x and z.
    drop->setDesiredPos(p.y, p.x, p.z);
    drop->stackAmount = stackAmount;
    drop->myItemId = itemId;
    itemsOnGround.push_back(drop);
    return drop;
}

// Indoors nothing is merged. Outdoors the first like drop in list order is taken, passing over one
// that is already picked up.
DroppedItem* WorldManager::dropToStackOnto(int itemId, int xPos, int yPos, const HouseDetails* inside) const {
    const Inventory* inventory = Inventory::instance();
    if (inside || !inventory || !inventory->isRealItem(itemId) || !inventory->item(itemId)->checkIfStackable())
        return nullptr;
    for (DroppedItem* drop : getAllDropsOnTile(xPos, yPos))
        if (drop->myItemId.get() == itemId && !drop->pickedUp) return drop;
    return nullptr;
}

bool WorldManager::tryAndStackItem(int itemId, int stack, int xPos, int yPos, const HouseDetails* inside) {
    DroppedItem* drop = dropToStackOnto(itemId, xPos, yPos, inside);
    if (!drop || stack < 1) return false;
    // Amounts are added in 64 bits and held at the largest a drop can carry, never wrapping.
    const std::int64_t sum = std::int64_t{drop->stackAmount.get()} + stack;
    // With 2147483000 lying there and 1000 added, the sum 2147484000 is stored as 2147483647.
    drop->stackAmount = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
    return true;
}

std::vector<DroppedItem*> WorldManager::getAllDropsOnTile(int xPos, int yPos) const {
    std::vector<DroppedItem*> found;
    for (const auto& drop : itemsOnGround)
        if (isLive(drop) && drop->IsDropOnCurrentLevel() && drop->insideHouse == ivec2(-1, -1) &&
            drop->onTile == vec2(static_cast<float>(xPos), static_cast<float>(yPos)))
            found.push_back(drop.get());
    return found;
}

// Unlike getAllDropsOnTile() this does not look at insideHouse, so drops lying in houses are
// included.
std::vector<DroppedItem*> WorldManager::getDropsToSave() const {
    std::vector<DroppedItem*> found;
    for (const auto& drop : itemsOnGround)
        if (isLive(drop) && drop->IsDropOnCurrentLevel() && drop->saveDrop) found.push_back(drop.get());
    return found;
}

void WorldManager::updateDropsOnTileHeight(int xPos, int yPos) {
    // The height map is read at this tile below, so a tile off the map must be turned away first.
    if (!isPositionOnMap(xPos, yPos)) return;
    for (DroppedItem* drop : getAllDropsOnTile(xPos, yPos)) {
        const vec3 at = drop->object().position();
        drop->desiredPos = vec3(at.x, static_cast<float>(heightMap(xPos, yPos)), at.z);
    }
}

// The changed object must already be in onTileMap, because the search tests that map. A drop whose
// place is still free keeps its x and z and only has its height set again.
void WorldManager::findSpaceForDropAfterTileObjectChange(int xPos, int yPos) {
    for (DroppedItem* drop : getAllDropsOnTile(xPos, yPos)) {
        const vec3 p = moveDropPosToSafeOutside(drop->object().position(), false);
        drop->setDesiredPos(p.y, p.x, p.z);
    }
}

bool WorldManager::checkIfDropIsTooCloseToEachOther(vec3 positionToCheck) const {
    // Measures in all three axes from where each object is now, not from its desired position.
    return std::any_of(itemsOnGround.begin(), itemsOnGround.end(), [&](const Ref<DroppedItem>& drop) {
        return isLive(drop) && glm::distance(drop->object().position(), positionToCheck) < tooClose;
    });
}

// An occupied tile is no reason to refuse here, because moveDropPosToSafeOutside() looks for
// another place. The building rule follows the local character, not the position, and is passed
// over when there is no local character.
bool WorldManager::checkIfDropCanFitOnGround(int itemId, int, vec3 positionToDrop, const HouseDetails*) const {
    const Inventory* inventory = Inventory::instance();
    if (!inventory || !inventory->isRealItem(itemId)) return false;
    const EquipItemToChar* local = inventory->localChar.get();
    if (local && local->IsInsideBuilding && !local->IsInsidePlayerHouse) return false;
    const InventoryItem& item = *inventory->item(itemId);
    if (item.isDeed) return false;
    return !item.fish || checkIfFishCanBeDropped(positionToDrop);
}

bool WorldManager::checkIfFishCanBeDropped(vec3 positionToDrop) const {
    const ivec2 tile = standardTile(positionToDrop);
    return isPositionOnMap(tile.x, tile.y) && waterMap(tile.x, tile.y);
}

bool WorldManager::IsFishPondInPos(vec3 positionToDrop) const {
    const ivec2 tile = standardTile(positionToDrop);
    if (!isPositionOnMap(tile.x, tile.y)) return false;
    // The container is looked up at the object's origin tile, not at the tile under the position.
    const vec2 origin = findMultiTileObjectPos(tile.x, tile.y);
    const ContainerManager* containers = ContainerManager::manage;
    return containers &&
           containers->containerKindAt(static_cast<int>(origin.x), static_cast<int>(origin.y), -1, -1).fishPond;
}

bool WorldManager::spaceCanBeDroppedOn(vec3 pos) const {
    // This rounding is not that of standardTile(): an x of 7 gives tile 3 here (7 / 2), but 4
    // there (3.5 rounded to even).
    const ivec2 tile = dropTestTile(pos);
    if (!isPositionOnMap(tile.x, tile.y)) return false;
    const int onTile = onTileMap(tile.x, tile.y);
    if (onTile == -1) return true;
    const TileObjectSettings* rules = rulesOf(*this, onTile);
    return rules && rules->walkable;
}

// Tries 17 by 17 places, one tile apart and up to 8 tiles away on each axis. The zero vector means
// that none was found, so callers must test for it. The result keeps the starting height, and the
// caller sets the real one.
vec3 WorldManager::getClosestTileToDropPos(vec3 startingPos) const {
    float best = 100;
    vec3 result(0);
    for (int dz = -16; dz <= 16; dz += 2)
        for (int dx = -16; dx <= 16; dx += 2) {
            const vec3 candidate(startingPos.x + dx, startingPos.y, startingPos.z + dz);
            if (!spaceCanBeDroppedOn(candidate)) continue;
            const ivec2 t = truncatedTile(candidate);
            const float h = isPositionOnMap(t.x, t.y) ? static_cast<float>(heightMap(t.x, t.y)) : startingPos.y;
            // The ground height counts in the distance, so level ground is preferred: a free tile
            // 2 aside and 3 higher is 3.61 away and loses to a level diagonal one at 2.83.
            const float distance = glm::distance(startingPos, vec3(candidate.x, h, candidate.z));
            if (distance < best || (distance == best && Random::range(0, 4) == 2)) {
                best = distance;
                result = candidate;
            }
        }
    return result;
}

// Goes from the least disturbing answer to the most: the place itself, the navigation mesh if
// asked for, the closest free tile, the four neighbours, the mesh again, a random walk, then
// widening rings. The first success returns, so the order decides where drops land.
vec3 WorldManager::moveDropPosToSafeOutside(vec3 pos, bool useNavMesh) const {
    const ivec2 start = truncatedTile(pos);
    // Off the map there is no tile height to read, so the position is kept with a fixed height of
    // -2.
    if (!isPositionOnMap(start.x, start.y)) return {pos.x, -2, pos.z};
    auto navSpot = [&]() -> vec3 {
        return NetworkNavMesh::nav ? NetworkNavMesh::nav->checkIfPlaceOnNavMeshForDrop(pos) : vec3(0);
    };
    auto restingOn = [&](vec3 p) -> vec3 {
        if (!isPositionOnMap(p)) return p;
        // The world test passed; the drop-test tile may still sit just past the edge.
        const ivec2 t = dropTestTile(p);
        const ivec2 c{std::clamp(t.x, 0, mapSize - 1), std::clamp(t.y, 0, mapSize - 1)};
        const int height = onTileMap(c.x, c.y) == raisedDeck ? onTileStatusMap(c.x, c.y) : heightMap(c.x, c.y);
        return {p.x, static_cast<float>(height), p.z};
    };
    if (spaceCanBeDroppedOn(pos)) return restingOn(pos);
    // A mesh spot is returned with its own height, without going through restingOn; the zero
    // vector means that the mesh is absent or gave no spot.
    if (useNavMesh)
        if (const vec3 spot = navSpot(); !math::isZero(spot)) return spot;
    if (const vec3 closest = getClosestTileToDropPos(pos); !math::isZero(closest)) return restingOn(closest);
    for (const vec3 step : {vec3(-2, 0, 0), vec3(2, 0, 0), vec3(0, 0, -2), vec3(0, 0, 2)})
        if (spaceCanBeDroppedOn(pos + step)) return restingOn(pos + step);
    // With useNavMesh false this is the first time the mesh is asked, after the tile searches have
    // failed.
    if (const vec3 spot = navSpot(); !math::isZero(spot)) return spot;
    vec3 walk = pos;
    for (int i = 0; i < walkSteps; ++i) {
        if (spaceCanBeDroppedOn(walk)) return restingOn(walk);
        walk.x += static_cast<float>(Random::range(-2, 2));
        walk.z += static_cast<float>(Random::range(-2, 2));
    }
    // Walled in beyond the walk's reach: the nearest free tile in widening rings, so a drop never rests
    // inside an object; only a map without one free tile near leaves it where it was asked for.
    const ivec2 centre = dropTestTile(pos);
    // The rings start at 9 because getClosestTileToDropPos() has already covered 8 tiles each way.
    for (int r = 9; r <= 64; ++r)
        for (int d = -r; d <= r; ++d)
            for (const ivec2 t :
                 {centre + ivec2(d, -r), centre + ivec2(d, r), centre + ivec2(-r, d), centre + ivec2(r, d)}) {
                // Doubling the tile gives even coordinates, which dropTestTile() turns back into
                // exactly the same tile.
                const vec3 candidate(t.x * 2.0f, pos.y, t.y * 2.0f);
                if (spaceCanBeDroppedOn(candidate)) return restingOn(candidate);
            }
    return restingOn(pos);
}

void WorldManager::forgetDroppedItem(const DroppedItem* drop) {
    // Empty references are swept out in the same pass.
    std::erase_if(itemsOnGround, [&](const Ref<DroppedItem>& listed) { return !listed || listed.get() == drop; });
}

} // namespace fm
