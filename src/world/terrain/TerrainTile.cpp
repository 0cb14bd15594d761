/*
 * Turns the heights and grounds around a map tile into one shared mesh, a height and a water
 * state. refreshTile aims the view at a position and settles off-map and outer ring tiles itself.
 * The rest go on to refreshForNeighbours, which compares the 3 x 3 block with the recorded one and
 * on a difference chooses the piece, then the variant. Both choices read the recorded block
 * instead of the grids, so it must be filled first.
 */
#include "world/terrain/TerrainTile.h"

#include "world/grid/WorldManager.h"
#include "world/terrain/TerrainPieces.h"

namespace fm {
namespace {
constexpr int kOceanHeight = -2;
constexpr int kSand = 3;
// Flattens an offset of -1 to 1 on both axes into 0 to 8: (-1, -1) gives 0, the tile itself gives
// 4 and (1, 0) gives 7.
int cell(int dx, int dy) { return (dx + 1) * 3 + (dy + 1); }
} // namespace

// With its position at -1 the tile counts as outer ring, so refreshForNeighbours leaves it alone
// until refreshTile aims it again.
void TerrainTile::forget() {
    showingX = showingY = -1;
    showingMesh = -1;
    cachesClear_ = true;
    neighboursHeight_.fill(-7);
    neighboursType_.fill(-1);
}

bool TerrainTile::onOuterRing() const {
    constexpr int last = WorldManager::mapSize - 1;
    return showingX <= 0 || showingY <= 0 || showingX >= last || showingY >= last;
}

void TerrainTile::setTileToOceanFloor() {
    showingMesh = TerrainPieces::flatPiece;
    showingVariant = 0;
    showingHeight = kOceanHeight;
    waterHeight = 3;
    showingWater = true;
    mesh = TerrainPieces::mesh(TerrainPieces::flatPiece, 0);
}

bool TerrainTile::refreshTile(const WorldManager& world, int x, int y) {
    if (!WorldManager::isPositionOnMap(x, y)) {
        forget();
        setTileToOceanFloor();
        return true;
    }
    // The recorded block belongs to the old position. The flag forces a new choice even if the
    // values there should happen to agree.
    if (x != showingX || y != showingY) {
        neighboursHeight_.fill(-7);
        neighboursType_.fill(-1);
        cachesClear_ = true;
    }
    showingX = x;
    showingY = y;
    if (onOuterRing()) {
        // Has to be read before setTileToOceanFloor overwrites both fields.
        const bool changed = showingMesh != TerrainPieces::flatPiece || showingHeight != kOceanHeight;
        setTileToOceanFloor();
        return changed;
    }
    showingWater = world.waterMap(x, y);
    // Takes away the tile's own height so that the surface stays level: a tile at -2 gets 1 - (-2)
    // = 3, the value the ocean floor uses.
    waterHeight = 1.0f - static_cast<float>(world.heightMap(x, y));
    return refreshForNeighbours(world);
}

bool TerrainTile::refreshForNeighbours(const WorldManager& world) {
    // Ring tiles stay ocean floor: their neighbours would lie off the map.
    if (onOuterRing()) return false;
    if (!neighboursChanged(world)) return false;
    choosePiece();
    chooseVariant(world);
    return true;
}

bool TerrainTile::neighboursChanged(const WorldManager& world) {
    bool changed = cachesClear_;
    for (int dx = -1; dx <= 1 && !changed; ++dx)
        for (int dy = -1; dy <= 1 && !changed; ++dy)
            changed =
                neighboursHeight_[cell(dx, dy)] != world.heightMap.get(showingX + dx, showingY + dy, kOceanHeight) ||
                neighboursType_[cell(dx, dy)] != world.tileTypeMap.get(showingX + dx, showingY + dy, kSand);
    if (!changed) return false;
    // The search above stops at the first difference, so the whole block is copied afresh.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            neighboursHeight_[cell(dx, dy)] = world.heightMap.get(showingX + dx, showingY + dy, kOceanHeight);
            neighboursType_[cell(dx, dy)] = world.tileTypeMap.get(showingX + dx, showingY + dy, kSand);
        }
    cachesClear_ = false;
    return true;
}

void TerrainTile::choosePiece() {
    const int h = neighboursHeight_[cell(0, 0)];
    showingHeight = h;
    const auto lower = [&](int dx, int dy) { return neighboursHeight_[cell(dx, dy)] < h; };
    LowerNeighbours l;
    l.w = lower(-1, 0);
    l.e = lower(1, 0);
    l.n = lower(0, 1);
    l.s = lower(0, -1);
    l.ne = lower(1, 1);
    l.nw = lower(-1, 1);
    l.sw = lower(-1, -1);
    l.se = lower(1, -1);
    showingMesh = TerrainPieces::pieceFor(l);
}

void TerrainTile::chooseVariant(const WorldManager& world) {
    const int h = neighboursHeight_[cell(0, 0)];
    const int type = neighboursType_[cell(0, 0)];
    // Stays null for a ground id without an entry; such a tile then joins only the same id at the
    // same height.
    const TileTypes* own = world.validGroundId(type) ? &world.tileTypes[static_cast<std::size_t>(type)] : nullptr;
    const auto matches = [&](int dx, int dy) {
        const int other = neighboursType_[cell(dx, dy)];
        // The mowed form is looked up from this tile's side only; the neighbour decides for itself
        // by its own entry.
        const bool sameGround = other == type || (own && other == own->mowedVariation);
        // Grounds with sideOfTileSame join across a step; others need equal heights, so the same
        // ground one level down counts as a mismatch.
        return sameGround && ((own && own->sideOfTileSame) || neighboursHeight_[cell(dx, dy)] == h);
    };
    showingVariant = TerrainPieces::variantFor(!matches(-1, 0), !matches(1, 0), !matches(0, 1), !matches(0, -1));
    mesh = TerrainPieces::mesh(showingMesh, showingVariant);
}

} // namespace fm
