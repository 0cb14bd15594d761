#pragma once
// A piece of the host's navigation area: one map chunk's 10 x 10 walkable tile surfaces. Laid at a
// chunk, each tile reads its map tile, stands its surface at the tile's height and decides whether it
// is walked on and as what (ground, water, path, a closed gate). Chunks are pooled: laid, idled and
// laid again elsewhere, their tiles made once and reused.
#include "engine/math/Vec.h"
#include "multiplayer/session/NavMeshSourceTag.h"

#include <array>

namespace fm {

class NavChunk;
class WorldManager;

class NavTile {
public:
    /// Where the surface stands inside its place in the chunk: raised to the tile's height.
    vec3 insideTile{0};
    NavSource myTag;
    NavChunk* myChunk = nullptr;
    /// The tile is walked on.
    bool navMeshOn = true;
    bool isWater = false;
    int showingX = 0, showingY = 0;
    /// The tile object read last time (-1 empty).
    int showingOnTile = -1;
    /// The height the surface was last raised to; 0.5 marks water, which no grid height equals.
    float showingHeight = 0;
    /// Offset of the tile from its chunk's corner, in tiles.
    ivec2 offset{0};
    /// Shallow water beside a bank one high, too high to step up to, slopes up to it, so swimmers wade
    /// out and walkers wade in: the side (0 +x, 1 -x, 2 +y, 3 -y) it rises toward, or -1 for a flat surface,
    /// and how far it rises from the water's surface to the bank.
    int shoreRamp = -1;
    float rampRise = 0;

    /// Shows map tile (x, y); `forceRefresh` reads it again even where nothing seems to have moved.
    void setTile(int x, int y, bool forceRefresh);
    /// Decides whether the tile is walked on and in which area; `newOnTile`: its object changed.
    void navMeshChanges(int x, int y, bool newOnTile);
    /// Hands the surface over as last placed.
    void collect() const { myTag.append(); }
    /// Reads the shown tile again.
    void setTileEvent() { setTile(showingX, showingY, false); }
    /// The height a land tile's walking surface stands at: its ground, or the deck or walked-on thing
    /// over it. Every peer can work it out from its map, with or without a navigation area.
    static float walkingHeight(const WorldManager& world, int x, int y);

private:
    void raiseTo(const WorldManager& world, int x, int y);
    void sinkIntoWater(const WorldManager& world, int x, int y);
    void refreshPositonAndBuild();
    /// The last walkability came from the water or gate rules, not from the object itself.
    bool walkabilityFromRule_ = false;
};

class NavChunk : public Behaviour {
public:
    static constexpr int size = 10;

    /// [dx][dy]: the tile at that offset from the chunk's corner.
    std::array<std::array<NavTile, size>, size> navTiles;
    int showingX = 0, showingY = 0;
    bool active = true;

    void onCreate() override;
    /// Lays the chunk at corner (x, y); tiles that show what they showed are only re-read.
    void placeInPos(int x, int y);
    /// Lays the chunk at (x, y) and makes every tile read its map tile again.
    void placeInPosForceRefresh(int x, int y);
    /// Lays the chunk a frame from now (a chunk just made).
    void placeInPosWithDelay(int x, int y);
    /// Hands every tile's surface to the builder, row by row.
    void collect() const;
    /// A tile's world placement: the chunk's own, then its place in the chunk and its height.
    glm::mat4 tileMatrix(const NavTile& tile) const;
    /// Made this frame and to be laid on the next: it shows nothing yet.
    bool layPending() const { return layPending_; }

private:
    bool layPending_ = false;
    void moveTo(int x, int y);
    Routine layNextFrame(int x, int y);
};

} // namespace fm
