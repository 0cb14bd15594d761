#include "multiplayer/session/NavChunk.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "world/grid/WorldManager.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fm {
namespace {
/// The walkable deck that keeps the height of its surface in its status; never water.
constexpr int raisedDeck = 15;
/// Water deeper than this is swum, whatever stands in it.
constexpr int deepWaterBelow = -2;
constexpr float waterSurfaceMark = 0.5f;
constexpr float waterSurfaceDepth = -0.2f;

/// One tile's surface: a flat square two units wide around the tile's centre.
const std::shared_ptr<TriangleMesh>& tileSurface() {
    static const std::shared_ptr<TriangleMesh> quad = TriangleMesh::quad(vec3(0), vec2(WorldManager::tileSize));
    return quad;
}

bool underWater(const WorldManager& w, int x, int y) { return w.waterMap(x, y) && w.heightMap(x, y) < 0; }

/// The height a tile's walking surface stands at.
float surfaceHeight(const WorldManager& w, int x, int y) {
    return static_cast<float>(w.onTileMap(x, y) == raisedDeck ? w.onTileStatusMap(x, y) : w.heightMap(x, y));
}
} // namespace

// --- NavTile

void NavTile::sinkIntoWater() {
    insideTile = vec3(0, waterSurfaceDepth, 0);
    showingHeight = waterSurfaceMark;
}

void NavTile::raiseTo(const WorldManager& w, int x, int y) {
    showingHeight = surfaceHeight(w, x, y);
    insideTile = vec3(0, showingHeight, 0);
}

void NavTile::refreshPositonAndBuild() {
    if (myChunk) myTag.matrix = myChunk->tileMatrix(*this);
    myTag.append();
}

void NavTile::setTile(int x, int y, bool forceRefresh) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return;
    const WorldManager& w = *world;
    if (!myTag.mesh) myTag.mesh = tileSurface();
    const int oldOnTile = showingOnTile;
    showingOnTile = w.onTileMap(x, y);
    const bool idChanged = showingOnTile != oldOnTile;
    const bool deck = showingOnTile == raisedDeck;

    if (forceRefresh || x != showingX || y != showingY) {
        showingX = x;
        showingY = y;
        if (underWater(w, x, y) && !deck)
            sinkIntoWater();
        else if (showingHeight != static_cast<float>(w.heightMap(x, y)) || deck)
            raiseTo(w, x, y);
        // What the tile held before belongs to another place: decide walkability from what is here.
        navMeshChanges(x, y, true);
        refreshPositonAndBuild();
        return;
    }

    const bool wasOn = navMeshOn;
    if (underWater(w, x, y) && !deck) {
        sinkIntoWater();
        navMeshChanges(x, y, idChanged);
        refreshPositonAndBuild();
    } else if (showingHeight == static_cast<float>(w.heightMap(x, y)) &&
               (!deck || showingHeight == static_cast<float>(w.onTileStatusMap(x, y)))) {
        navMeshChanges(x, y, idChanged);
        if (navMeshOn && !wasOn)
            refreshPositonAndBuild();
        else
            collect();
    } else {
        raiseTo(w, x, y);
        navMeshChanges(x, y, idChanged);
        refreshPositonAndBuild();
    }
}

void NavTile::navMeshChanges(int x, int y, bool newOnTile) {
    const WorldManager& w = *WorldManager::instance();
    const int id = w.onTileMap(x, y);
    isWater = w.heightMap(x, y) < 0 && id != raisedDeck && w.waterMap(x, y);
    if (isWater && w.heightMap(x, y) < deepWaterBelow) {
        navMeshOn = true;
        myTag.enableIt(true);
        walkabilityFromRule_ = true;
        return;
    }
    const TileObjectSettings* rules = id >= 0 ? w.settingsOf(id) : nullptr;
    if (rules && rules->hasOnOff && rules->isGate) {
        navMeshOn = true;
        walkabilityFromRule_ = true;
        // A closed gate stays on the mesh as its own area: residents open it, creatures keep out.
        if (w.onTileStatusMap(x, y) == 0) {
            myTag.enableGate();
            return;
        }
        myTag.enableIt(isWater);
    } else {
        // The water and gate rules say nothing of the object; after them its own rules decide again.
        if (newOnTile || walkabilityFromRule_) navMeshOn = id == -1 || (rules && rules->walkable);
        walkabilityFromRule_ = false;
        if (navMeshOn)
            myTag.enableIt(isWater);
        else {
            myTag.disableIt();
            return;
        }
    }
    if (!isWater && navMeshOn) {
        const int ground = w.tileTypeMap(x, y);
        if (w.validGroundId(ground) && w.tileTypes[ground].isPath) myTag.setPath();
    }
}

// --- NavChunk

void NavChunk::onCreate() {
    if (WorldManager::chunkSize != size)
        fail("navigation chunks are {} tiles wide, map chunks {}", size, WorldManager::chunkSize);
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx) {
            NavTile& tile = navTiles[dx][dy];
            tile.myChunk = this;
            tile.offset = ivec2(dx, dy);
            tile.myTag.mesh = tileSurface();
        }
}

void NavChunk::moveTo(int x, int y) {
    showingX = x;
    showingY = y;
    object().setLocalPosition(vec3(WorldManager::tileSize * x, 0, WorldManager::tileSize * y));
}

void NavChunk::placeInPos(int x, int y) {
    if (x != showingX || y != showingY) moveTo(x, y);
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx) navTiles[dx][dy].setTile(x + dx, y + dy, false);
}

void NavChunk::placeInPosForceRefresh(int x, int y) {
    moveTo(x, y);
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx) navTiles[dx][dy].setTile(x + dx, y + dy, true);
}

Routine NavChunk::layNextFrame(int x, int y) {
    co_await nextFrame();
    layPending_ = false;
    placeInPos(x, y);
    // The pass that made it has already handed its surfaces over: the next one must again.
    if (auto* area = getInParents<NetworkNavMesh>()) area->forceRebuild();
}

void NavChunk::placeInPosWithDelay(int x, int y) {
    // It stands at its corner from now on, so the pass neither lays another there nor takes it back
    // as far from everyone before its tiles are read.
    moveTo(x, y);
    layPending_ = true;
    startRoutine(layNextFrame(x, y), "placeInPosWithDelay");
}

void NavChunk::collect() const {
    if (layPending_) return;
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx) navTiles[dx][dy].collect();
}

glm::mat4 NavChunk::tileMatrix(const NavTile& tile) const {
    const vec3 local =
        vec3(WorldManager::tileSize * tile.offset.x, 0, WorldManager::tileSize * tile.offset.y) + tile.insideTile;
    return glm::translate(object().localToWorld(), local);
}

REGISTER_BEHAVIOUR(NavChunk)

} // namespace fm
