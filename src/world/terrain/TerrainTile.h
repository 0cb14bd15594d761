#pragma once
// TerrainTile: one map tile inside a chunk view. From the heights around it, it picks which terrain
// piece to show and at what height; from the grounds around it, which variant, so that ground of one
// kind joins up with its like; and whether its water plane shows. It draws nothing itself: its chunk
// merges the pieces of all its tiles. It chooses again only when a height or ground in the 3 x 3 block
// around it changed, so refreshing a chunk after one edit costs little.
#include "engine/math/Vec.h"

#include <array>
#include <memory>

namespace fm {

class Mesh;
class WorldManager;

class TerrainTile {
public:
    int showingX = 0, showingY = 0;
    int showingMesh = -1;
    int showingVariant = 0;
    int showingHeight = 0;
    bool showingWater = false;
    /// Local height of the water plane (its surface stays at world height 1).
    float waterHeight = 0;
    std::shared_ptr<Mesh> mesh;

    /// Aims the view at tile (x, y) and brings it up to date; true when the piece or variant changed.
    bool refreshTile(const WorldManager& world, int x, int y);
    /// Brings the view up to date for its current tile; true when the piece and variant were chosen again.
    bool refreshForNeighbours(const WorldManager& world);
    /// Open sea and the map's outer ring: the flat ocean floor at -2 under water, holding nothing.
    void setTileToOceanFloor();
    /// Forgets the recorded tile and caches, so the next aim always chooses again.
    void forget();

private:
    bool neighboursChanged(const WorldManager& world);
    void choosePiece();
    void chooseVariant(const WorldManager& world);
    bool onOuterRing() const;

    std::array<int, 9> neighboursHeight_{};
    std::array<int, 9> neighboursType_{};
    bool cachesClear_ = true;
};

} // namespace fm
