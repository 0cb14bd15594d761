#include "multiplayer/session/NavChunk.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "world/grid/WorldManager.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>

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

/// The first tile of the thing of several tiles covering (x, y), when that thing is walked on (the
/// dock, a tower's pad, the mine lift) and stands on dry ground; (-1, -1) otherwise, and for the first
/// tile itself, which goes by its own rules.
ivec2 walkableFootprintOrigin(const WorldManager& w, int x, int y) {
    if (w.onTileMap(x, y) >= -1) return {-1, -1};
    const vec2 found = w.findMultiTileObjectPos(x, y);
    const ivec2 o(static_cast<int>(found.x), static_cast<int>(found.y));
    if (o == ivec2(x, y) || !WorldManager::isPositionOnMap(o.x, o.y)) return {-1, -1};
    const int owner = w.onTileMap(o.x, o.y);
    const TileObjectSettings* rules = owner >= 0 ? w.settingsOf(owner) : nullptr;
    if (!rules || !rules->isMultiTileObject || !rules->walkable || underWater(w, o.x, o.y)) return {-1, -1};
    return o;
}

/// A surface that stands over the ground rather than on it: the boardwalk deck, and every tile of a
/// walked-on thing of several tiles, whose far end may reach over the water (the dock's does).
bool raisedSurface(const WorldManager& w, int x, int y) {
    return w.onTileMap(x, y) == raisedDeck || walkableFootprintOrigin(w, x, y).x >= 0;
}

/// The height a tile's walking surface stands at: a walked-on thing of several tiles is flat over its
/// footprint at the height of its first tile, where it stands.
float surfaceHeight(const WorldManager& w, int x, int y) {
    if (w.onTileMap(x, y) == raisedDeck) return static_cast<float>(w.onTileStatusMap(x, y));
    if (const ivec2 o = walkableFootprintOrigin(w, x, y); o.x >= 0) return static_cast<float>(w.heightMap(o.x, o.y));
    return static_cast<float>(w.heightMap(x, y));
}

/// The rules of what stands on a tile: a covered tile goes by the thing covering it.
const TileObjectSettings* rulesOn(const WorldManager& w, int x, int y) {
    int id = w.onTileMap(x, y);
    if (id < -1) {
        const vec2 found = w.findMultiTileObjectPos(x, y);
        const ivec2 o(static_cast<int>(found.x), static_cast<int>(found.y));
        id = o != ivec2(x, y) && WorldManager::isPositionOnMap(o.x, o.y) ? w.onTileMap(o.x, o.y) : -2;
    }
    return id >= 0 ? w.settingsOf(id) : nullptr;
}

/// The four sides of a tile, in the order a shore is looked for.
constexpr std::array<ivec2, 4> kSides{ivec2(1, 0), ivec2(-1, 0), ivec2(0, 1), ivec2(0, -1)};
/// Banks this high are waded out onto; a taller one is a cliff that keeps swimmers off (a steeper slope
/// than this one, 1.2 over a tile, would be too steep to walk).
constexpr int highestBank = 1;

/// A tile's surface sloping from the water's surface (height 0) up to height 1 at the side toward
/// `side`: scaled up to the bank, it joins the sea to land the walker could not otherwise step onto.
const std::shared_ptr<TriangleMesh>& shoreSurface(int side) {
    static const std::array<std::shared_ptr<TriangleMesh>, 4> ramps = [] {
        std::array<std::shared_ptr<TriangleMesh>, 4> made;
        for (int i = 0; i < 4; ++i) {
            const TriangleMesh& flat = *tileSurface();
            std::vector<vec3> corners = flat.positions;
            for (vec3& c : corners) c.y = glm::dot(vec2(c.x, c.z), vec2(kSides[i])) > 0 ? 1.f : 0.f;
            made[i] = std::make_shared<TriangleMesh>(std::move(corners), flat.indices);
        }
        return made;
    }();
    return ramps[side];
}

/// The bank a shallow water tile wades out onto: the side of the first walkable land beside it that
/// stands too high to step up to from the water yet low enough to wade onto, or -1; `bank` is its height.
int shoreSide(const WorldManager& w, int x, int y, float& bank) {
    if (w.heightMap(x, y) < deepWaterBelow) return -1;
    int best = -1;
    for (int i = 0; i < 4; ++i) {
        const ivec2 n = ivec2(x, y) + kSides[i];
        if (!WorldManager::isPositionOnMap(n.x, n.y) || underWater(w, n.x, n.y)) continue;
        const int id = w.onTileMap(n.x, n.y);
        const TileObjectSettings* rules = rulesOn(w, n.x, n.y);
        if ((id < -1 && !rules) || (rules && !rules->walkable)) continue;
        const float h = surfaceHeight(w, n.x, n.y);
        if (h < 1 || h > highestBank || (best >= 0 && h >= bank)) continue;
        best = i;
        bank = h;
    }
    return best;
}
} // namespace

// --- NavTile

float NavTile::walkingHeight(const WorldManager& world, int x, int y) { return surfaceHeight(world, x, y); }

void NavTile::sinkIntoWater(const WorldManager& w, int x, int y) {
    insideTile = vec3(0, waterSurfaceDepth, 0);
    showingHeight = waterSurfaceMark;
    float bank = 0;
    shoreRamp = shoreSide(w, x, y, bank);
    rampRise = shoreRamp >= 0 ? bank - waterSurfaceDepth : 0;
    myTag.mesh = shoreRamp >= 0 ? shoreSurface(shoreRamp) : tileSurface();
}

void NavTile::raiseTo(const WorldManager& w, int x, int y) {
    showingHeight = surfaceHeight(w, x, y);
    insideTile = vec3(0, showingHeight, 0);
    shoreRamp = -1;
    rampRise = 0;
    myTag.mesh = tileSurface();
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
    const bool deck = raisedSurface(w, x, y);

    if (forceRefresh || x != showingX || y != showingY) {
        showingX = x;
        showingY = y;
        if (underWater(w, x, y) && !deck)
            sinkIntoWater(w, x, y);
        else if (showingHeight != static_cast<float>(w.heightMap(x, y)) || deck)
            raiseTo(w, x, y);
        // What the tile held before belongs to another place: decide walkability from what is here.
        navMeshChanges(x, y, true);
        refreshPositonAndBuild();
        return;
    }

    const bool wasOn = navMeshOn;
    if (underWater(w, x, y) && !deck) {
        sinkIntoWater(w, x, y);
        navMeshChanges(x, y, idChanged);
        refreshPositonAndBuild();
    } else if (showingHeight == static_cast<float>(w.heightMap(x, y)) &&
               (!deck || showingHeight == surfaceHeight(w, x, y))) {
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
    isWater = w.heightMap(x, y) < 0 && !raisedSurface(w, x, y) && w.waterMap(x, y);
    if (isWater && w.heightMap(x, y) < deepWaterBelow) {
        navMeshOn = true;
        myTag.enableIt(true);
        walkabilityFromRule_ = true;
        return;
    }
    const TileObjectSettings* rules = rulesOn(w, x, y);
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
    const glm::mat4 placed = glm::translate(object().localToWorld(), local);
    return tile.shoreRamp >= 0 ? glm::scale(placed, vec3(1, tile.rampRise, 1)) : placed;
}

REGISTER_BEHAVIOUR(NavChunk)

} // namespace fm
