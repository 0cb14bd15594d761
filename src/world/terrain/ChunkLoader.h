#pragma once
// ChunkLoader: keeps a square of chunk views shown around the viewer (the loader's own object, which
// rides on the camera rig). When the viewer's chunk changes it gives back the views that are now too
// far away and places a free view on each missing chunk of the square, nearest first: one a frame
// for a first fill, one every other frame as the viewer walks on. Chunks off the map show open sea. It holds still
// while `inside` is set (inside buildings, while an island is built).
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class Chunk;

class ChunkLoader : public Behaviour {
public:
    static ChunkLoader* instance();

    bool inside = false;
    /// The chunk the square is centred on; no chunk origin at all until the first fill.
    static constexpr int noCentre = -1000000;
    int centreChunkX = noCentre, centreChunkY = noCentre;
    int chunkViewDistance = 4;
    /// Water around the player as the loader counts it; the camera's ambience follows these.
    int waterTilesNearChar = 0, riverTilesInCharChunk = 0, oceanTilesNearChar = 0;
    FIELDS(chunkViewDistance)

    /// The chunk origin a world position stands in (rounding, then halving toward zero).
    static ivec2 chunkOfPosition(vec3 world);
    void setChunkDistance(int distance);
    int getChunkDistance() const { return chunkViewDistance; }
    /// One whole fill at once, ignoring `inside` (teleports, new view distance).
    void forceInstantUpdateAtPos();
    /// Makes the next frame refill.
    void resetChunksViewing() { centreChunkX = centreChunkY = noCentre; }
    /// Re-checks every shown chunk against the grids after an edit (one merge per changed chunk).
    void refreshAllChunksInUse();

    const std::vector<Chunk*>& chunksInUse() const { return chunks_; }

    void onCreate() override;
    void onStart() override;
    /// Refreshes the shown chunks around each tile that placement queued in `chunksToRefresh`.
    void onLateFrame() override;
    void onDestroy() override;

private:
    Routine follow();
    bool viewerMovedChunk(ivec2& chunk) const;
    void returnChunksNotCloseEnough(ivec2 centre);
    bool doesPositionNeedChunk(ivec2 origin) const;
    /// The chunks of the square around `centre` that no view shows yet, the nearest to the viewer first.
    std::vector<ivec2> missingNearestFirst(ivec2 centre) const;
    void placeFreeChunk(ivec2 origin);
    /// The water sums for the ambience, around the chunk of the loader's parent (the rig's carrier).
    void countWaterNearViewer();

    std::vector<Chunk*> chunks_;
};

} // namespace fm
