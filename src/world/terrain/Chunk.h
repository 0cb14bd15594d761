#pragma once
// Chunk: the view of one 10 x 10 chunk of the map around the viewer. It keeps a terrain tile per map
// tile and merges their pieces into one mesh, tops painted with their grounds' colours (blending softly
// where grounds meet) and cliff faces, plus one water mesh for its water tiles: two draws a chunk. The
// ground mesh is also what players walk on, and the water mesh a volume for swimming. A chunk off the map
// shows open sea. Merging waits one frame after the last refresh, so several edits in a frame merge once.
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "world/terrain/TerrainTile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace fm {

class Material;
class MeshCollider;
class MeshRenderer;
class TileObjectView;

class Chunk : public Behaviour {
public:
    int showingChunkX = -1000, showingChunkY = -1000;
    /// Water and ocean tiles shown, summed around the viewer for the river and sea ambience.
    int waterTilesOnChunk = 0, oceanTilesOnChunk = 0;
    std::array<TerrainTile, 100> tiles;

    /// Shows chunk (chunkX, chunkY) (origin tile, multiples of 10), choosing every tile again when `full`.
    void setChunkAndRefresh(int chunkX, int chunkY, bool full);
    /// Re-checks every tile against the grids; merges again when any changed.
    void refreshChunk();
    /// The object view shown on the tile at (dx, dy) from the chunk's origin, or none.
    TileObjectView* viewAt(int dx, int dy) const;
    bool showsOpenSea() const { return openSea_; }
    /// Counts the water and ocean tiles of the chunk shown (a water feature on dry land counts as river).
    void countWaterTiles();
    /// Merges now (the loader uses it to show a first screen at once).
    void mergeNow();
    /// Whether a refresh left the chunk waiting to be merged again.
    bool waitsToMerge() const { return mergePending_; }
    /// As refreshChunk, for a change next door: only the border ring of tiles, terrain and objects.
    void refreshChunkBorder();
    /// Shows the object grid again on every tile, or on the border ring only when `edgesOnly`.
    void refreshChunksOnTileObjects(bool edgesOnly);
    int trianglesShown() const;

    void onCreate() override;
    /// The physics layer of the swim floor, named and set to meet only player characters.
    static int swimFloorLayer();
    void onFrame() override;
    /// A chunk given back to the pool gives back its object views too.
    void onDisable() override;

    /// The linear colour of a ground type in this month's season (made once, shared by every chunk).
    static vec4 groundColour(int groundId);
    /// The month whose ground colours are shown now.
    static int monthShown();

private:
    /// The lit material of every chunk's ground, which takes no seasonal tint of its own.
    static std::shared_ptr<Material> groundMaterial();
    void merge();
    void refreshTiles(bool full);
    bool plainAmidItsKind(const TerrainTile& tile) const;
    /// Keeps each tile's object view in step with the object grid (open sea holds none).
    void refreshObjects(bool edgesOnly = false);
    void returnTileObjects();
    void paintTops(Mesh& merged, const std::vector<MergeEntry>& entries, const std::vector<int>& topTiles) const;
    vec4 groundColourAt(int x, int y, vec3 local) const;
    std::array<Ref<TileObjectView>, 100> views_{};
    MeshRenderer* terrain_ = nullptr;
    MeshRenderer* water_ = nullptr;
    MeshCollider* ground_ = nullptr;
    MeshCollider* waterVolume_ = nullptr;
    /// A solid copy of the water surface that only swimmers stand on, so they float at the top.
    MeshCollider* swimFloor_ = nullptr;
    /// The drawn meshes the colliders were baked from: the previous ones stay alive until the colliders
    /// have swapped to the new shapes (a frame later), so nothing falls through during a merge.
    std::shared_ptr<Mesh> groundSources_[2], waterSources_[2];
    bool openSea_ = false;
    std::uint64_t mergeAfterFrame_ = 0;
    bool mergePending_ = false;
    /// The month whose ground colours the merged mesh carries; a new season paints the ground again.
    int paintedMonth_ = 0;
};

} // namespace fm
