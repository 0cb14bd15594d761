#include "world/terrain/Chunk.h"

#include "multiplayer/sharing/NetworkMapSharer.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/GlintingGround.h"
#include "world/terrain/TerrainPieces.h"

#include <cmath>
#include <map>

namespace fm {
namespace {

vec4 linear(vec3 srgb) { return {std::pow(srgb.x, 2.2f), std::pow(srgb.y, 2.2f), std::pow(srgb.z, 2.2f), 1}; }

std::shared_ptr<Material> waterMaterial() {
    static std::shared_ptr<Material> water = [] {
        auto m = Material::named("water", ShaderKind::Water);
        m->setColour("_ShallowColor", linear(hexColour("5fd0c8")));
        m->setColour("_DeepColor", linear(hexColour("1f4f8d")));
        m->setColour("_FoamColor", vec4(1));
        return m;
    }();
    return water;
}

std::shared_ptr<Mesh> waterQuad() {
    static std::shared_ptr<Mesh> quad = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "water plane";
        m->positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        m->normals.assign(4, kUp);
        m->uv0 = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m->subMeshes = {{0, 2, 1, 0, 3, 2}};
        m->changed();
        return m;
    }();
    return quad;
}

} // namespace

void Chunk::onCreate() {
    terrain_ = object().add<MeshRenderer>();
    Object* waterObject = Scene::current().create("Water", &object());
    water_ = waterObject->add<MeshRenderer>();
    water_->castShadows = false;
    water_->setAllMaterials(waterMaterial());
    ground_ = object().add<MeshCollider>();
    waterVolume_ = waterObject->add<MeshCollider>();
    waterVolume_->isTrigger = true;
    if (const int layer = Layers::byName("Water"); layer >= 0) waterObject->setLayer(layer);
    Object* floorObject = Scene::current().create("SwimFloor", &object());
    swimFloor_ = floorObject->add<MeshCollider>();
    floorObject->setLayer(swimFloorLayer());
    // A little under the surface, so a floating swimmer's feet are always wet rather than just touching it.
    floorObject->setLocalPosition({0, -0.06f, 0});
    object().add<GlintingGround>();
}

int Chunk::swimFloorLayer() {
    // Only player characters meet the swim floor: dropped things, creatures and divers pass through it.
    constexpr int layer = 19;
    if (Layers::name(layer) != "SwimFloor") {
        Layers::setName(layer, "SwimFloor");
        for (int other = 0; other < Layers::count; ++other) Layers::setCollides(layer, other, false);
        Layers::setCollides(layer, Layers::byName("Char"), true);
    }
    return layer;
}

namespace {
// Gives a collider the triangles of a new drawn mesh, keeping the previous source alive meanwhile.
void bake(MeshCollider& collider, std::shared_ptr<Mesh> (&sources)[2], const std::shared_ptr<Mesh>& mesh) {
    sources[1] = sources[0];
    sources[0] = mesh;
    collider.setMesh(mesh ? TriangleMesh::of(*mesh) : nullptr);
}
} // namespace

void Chunk::setChunkAndRefresh(int chunkX, int chunkY, bool full) {
    showingChunkX = chunkX;
    showingChunkY = chunkY;
    object().setPosition({2.0f * chunkX, 0, 2.0f * chunkY});
    const auto& world = *WorldManager::instance();
    // Test the bounds first: an open-sea view holds no objects and reads nothing off the grid.
    openSea_ = !WorldManager::isChunkOrigin(chunkX, chunkY);
    for (int dy = 0; dy < 10; ++dy)
        for (int dx = 0; dx < 10; ++dx) {
            TerrainTile& tile = tiles[static_cast<std::size_t>(dy * 10 + dx)];
            if (full) tile.forget();
            if (openSea_) {
                tile.forget();
                tile.setTileToOceanFloor();
            } else {
                tile.refreshTile(world, chunkX + dx, chunkY + dy);
            }
        }
    refreshObjects();
    countWaterTiles();
    mergePending_ = true;
    mergeAfterFrame_ = Time::frameCount();
    // A joined client shows its own generated chunk at once and asks the host for the changes.
    if (!openSea_ && NetworkMapSharer::Instance) NetworkMapSharer::Instance->requestChunk(chunkX, chunkY);
}

void Chunk::countWaterTiles() {
    constexpr int kFountain = 527;
    waterTilesOnChunk = oceanTilesOnChunk = 0;
    const auto& world = *WorldManager::instance();
    for (int i = 0; i < 100; ++i) {
        const int x = showingChunkX + i % 10, y = showingChunkY + i / 10;
        if (!WorldManager::isPositionOnMap(x, y)) {
            ++oceanTilesOnChunk;
        } else if (world.waterMap(x, y)) {
            const int ground = world.tileTypeMap(x, y);
            ++(ground == 3 || ground == 41 ? oceanTilesOnChunk : waterTilesOnChunk);
        } else if (world.onTileMap(x, y) == kFountain) {
            waterTilesOnChunk += waterTilesOnChunk <= 49 ? 25 : 1;
        }
    }
}

namespace {
bool onBorderRing(int i) { return i % 10 == 0 || i % 10 == 9 || i / 10 == 0 || i / 10 == 9; }
} // namespace

void Chunk::refreshObjects(bool edgesOnly) {
    const auto& world = *WorldManager::instance();
    constexpr int last = WorldManager::mapSize - 1;
    for (int i = 0; i < 100; ++i) {
        if (edgesOnly && !onBorderRing(i)) continue;
        const int x = showingChunkX + i % 10, y = showingChunkY + i / 10;
        const bool ring = x <= 0 || y <= 0 || x >= last || y >= last;
        const int id = openSea_ || ring ? -1 : world.onTileMap(x, y);
        Ref<TileObjectView>& view = views_[static_cast<std::size_t>(i)];
        if (view && view->tileObjectId != id) {
            TileObjectView::giveBack(view.get());
            view = nullptr;
        }
        if (id >= 0 && !view) view = TileObjectView::take(id);
        if (!view) continue;
        // A guest learns the turn of a rotatable or multi-tile object from the host: until then the
        // grid holds 0 for it (the host's own grid is the truth and needs no asking).
        const TileObjectSettings* rules = world.settingsOf(id);
        if (rules && (rules->getRotationFromMap || rules->isMultiTileObject) && world.rotationMap(x, y) == 0 &&
            !world.checkTileClientLock(x, y) && NetworkMapSharer::Instance)
            NetworkMapSharer::Instance->requestTileRotation(x, y);
        view->setXAndY(x, y);
    }
}

void Chunk::returnTileObjects() {
    for (auto& view : views_) {
        if (view) TileObjectView::giveBack(view.get());
        view = nullptr;
    }
}

void Chunk::onDisable() { returnTileObjects(); }

void Chunk::refreshChunksOnTileObjects(bool edgesOnly) {
    if (!openSea_) refreshObjects(edgesOnly);
}

void Chunk::refreshChunk() { refreshTiles(true); }

void Chunk::refreshChunkBorder() { refreshTiles(false); }

void Chunk::refreshTiles(bool full) {
    if (openSea_) return;
    const auto& world = *WorldManager::instance();
    bool changed = false;
    for (int i = 0; i < 100; ++i) {
        if (!full && !onBorderRing(i)) continue;
        TerrainTile& tile = tiles[static_cast<std::size_t>(i)];
        // Water may come or go while the height and ground stay; its plane is merged too.
        const bool hadWater = tile.showingWater;
        changed |= tile.refreshTile(world, showingChunkX + i % 10, showingChunkY + i / 10);
        changed |= tile.showingWater != hadWater;
    }
    refreshObjects(!full);
    if (changed) {
        countWaterTiles();
        mergePending_ = true;
        mergeAfterFrame_ = Time::frameCount();
    }
}

void Chunk::onFrame() {
    if (!mergePending_ && !openSea_ && terrain_->mesh && paintedMonth_ != monthShown()) mergePending_ = true;
    if (mergePending_ && Time::frameCount() > mergeAfterFrame_) merge();
}

void Chunk::mergeNow() { merge(); }

// The colour of the ground at a point of a tile: the tile's own ground inside, blending evenly with the
// neighbours' grounds toward its edges and corners, so that grounds meet in soft edges and two tiles
// agree on every point they share.
vec4 Chunk::groundColourAt(int x, int y, vec3 local) const {
    const auto& world = *WorldManager::instance();
    const auto colourOf = [&](int tx, int ty) {
        const int ground = openSea_ ? 3 : world.tileTypeMap.get(tx, ty, 3);
        return groundColour(ground);
    };
    const int sx = local.x < -0.99f ? -1 : (local.x > 0.99f ? 1 : 0);
    const int sz = local.z < -0.99f ? -1 : (local.z > 0.99f ? 1 : 0);
    vec4 sum = colourOf(x, y) + (sx ? colourOf(x + sx, y) : vec4(0));
    float count = sx ? 2.0f : 1.0f;
    if (sz) {
        sum += colourOf(x, y + sz) + (sx ? colourOf(x + sx, y + sz) : vec4(0));
        count *= 2.0f;
    }
    return sum / count;
}

int Chunk::monthShown() {
    const auto* world = WorldManager::instance();
    return world && world->month >= 1 && world->month <= 4 ? world->month : 1;
}

// The ground carries its season's colours itself, so the shader's tint of greens stays off it: a blend
// of frosted grass and a path is then frost and path, never the olive of a half-tinted green.
vec4 Chunk::groundColour(int groundId) {
    static std::map<std::pair<int, int>, vec4> made;
    const int month = monthShown();
    auto it = made.find({month, groundId});
    if (it != made.end()) return it->second;
    const auto* world = WorldManager::instance();
    const bool known = world && world->validGroundId(groundId);
    const vec4 colour =
        linear(hexColour(known ? world->tileTypes[static_cast<std::size_t>(groundId)].colourInMonth(month) : "8a5c3b"));
    made.emplace(std::pair{month, groundId}, colour);
    return colour;
}

std::shared_ptr<Material> Chunk::groundMaterial() {
    static std::shared_ptr<Material> ground = [] {
        auto m = Material::standard()->instance();
        m->setFloat("_SeasonHold", 0);
        return m;
    }();
    return ground;
}

// A flat tile whose eight neighbours all have its ground is painted one colour all over, so it needs no
// more than one quad: most of a meadow or a beach merges at a quarter of the triangles.
bool Chunk::plainAmidItsKind(const TerrainTile& tile) const {
    if (tile.showingMesh != TerrainPieces::flatPiece) return false;
    if (openSea_) return true;
    const auto& world = *WorldManager::instance();
    const int own = world.tileTypeMap.get(tile.showingX, tile.showingY, 3);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (world.tileTypeMap.get(tile.showingX + dx, tile.showingY + dy, 3) != own) return false;
    return true;
}

void Chunk::merge() {
    mergePending_ = false;
    paintedMonth_ = monthShown();
    std::vector<MergeEntry> land, water;
    std::vector<int> topTiles;
    for (int i = 0; i < 100; ++i) {
        const TerrainTile& tile = tiles[static_cast<std::size_t>(i)];
        if (!tile.mesh) continue;
        const vec3 at{2.0f * (i % 10), static_cast<float>(tile.showingHeight), 2.0f * (i / 10)};
        const mat4 place = glm::translate(mat4(1), at);
        const Mesh* top = plainAmidItsKind(tile) ? TerrainPieces::plainFlatTop().get() : tile.mesh.get();
        land.push_back({top, place, 0});
        topTiles.push_back(i);
        if (tile.showingWater)
            water.push_back({waterQuad().get(), glm::translate(mat4(1), at + vec3(0, tile.waterHeight, 0)), 0});
    }
    // Cliff faces follow the tops, so the tops' vertices come first in the merged mesh.
    for (int i = 0; i < 100; ++i) {
        const TerrainTile& tile = tiles[static_cast<std::size_t>(i)];
        if (!tile.mesh || tile.mesh->subMeshCount() < 2 || tile.mesh->subMeshes[1].empty()) continue;
        const vec3 at{2.0f * (i % 10), static_cast<float>(tile.showingHeight), 2.0f * (i / 10)};
        land.push_back({tile.mesh.get(), glm::translate(mat4(1), at), 1});
    }
    if (land.empty()) {
        terrain_->mesh = nullptr;
    } else {
        auto merged = Mesh::merge(land, true);
        paintTops(*merged, land, topTiles);
        terrain_->mesh = merged;
        terrain_->setAllMaterials(groundMaterial());
    }
    water_->mesh = water.empty() ? nullptr : Mesh::merge(water, true);
    // Open sea keeps no ground to stand on: a collider left from the chunk shown before would float there.
    bake(*ground_, groundSources_, openSea_ ? nullptr : terrain_->mesh);
    bake(*waterVolume_, waterSources_, water_->mesh);
    swimFloor_->setMesh(water_->mesh ? TriangleMesh::of(*water_->mesh) : nullptr);
}

// Writes the ground colours over the tops' vertices, entry by entry in merge order (the tops' entries
// come first).
void Chunk::paintTops(Mesh& merged, const std::vector<MergeEntry>& entries, const std::vector<int>& topTiles) const {
    merged.colours.resize(merged.positions.size(), vec4(1));
    std::size_t vertex = 0;
    for (std::size_t k = 0; k < topTiles.size(); ++k) {
        const Mesh& piece = *entries[k].mesh;
        const TerrainTile& tile = tiles[static_cast<std::size_t>(topTiles[k])];
        std::vector<bool> used(piece.positions.size(), false);
        for (std::uint32_t index : piece.subMeshes[0]) used[index] = true;
        // The merge appends every vertex of each entry, in order.
        for (std::size_t v = 0; v < piece.positions.size(); ++v, ++vertex)
            if (used[v] && vertex < merged.colours.size())
                merged.colours[vertex] = groundColourAt(tile.showingX, tile.showingY, piece.positions[v]);
    }
    merged.changed();
}

int Chunk::trianglesShown() const {
    int total = 0;
    if (terrain_ && terrain_->mesh) total += static_cast<int>(terrain_->mesh->triangleCount());
    if (water_ && water_->mesh) total += static_cast<int>(water_->mesh->triangleCount());
    return total;
}

REGISTER_BEHAVIOUR(Chunk)

} // namespace fm
