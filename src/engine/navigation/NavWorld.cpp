/*
 * Keeps the navigation mesh in step with its sources and obstacles by rebuilding the tiles they
 * touch. Changes to sources, obstacles and bounds put tiles into one dirty set, and a separate
 * wanted flag says that a build may begin. The end of each frame notes destroyed sources and moved
 * obstacles, sees to the running job and starts another if none is left. The mesh and its query
 * are made on first use, and agents are told when they are replaced.
 */
#include "engine/navigation/NavWorld.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace fm {

NavWorld* NavWorld::instance_ = nullptr;

NavWorld::NavWorld() : filter_(std::make_unique<dtQueryFilter>()) { instance_ = this; }
NavWorld::~NavWorld() {
    shutdown();
    if (instance_ == this) instance_ = nullptr;
}

NavWorld& NavWorld::get() {
    if (!instance_) Modules::add(std::make_unique<NavWorld>());
    return *instance_;
}

void NavWorld::shutdown() {
    finishJob(true);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

void NavWorld::sceneCleared() {
    for (auto* a : agents_) a->meshChanged();
}

void NavWorld::reset() {
    shutdown();
    builtDigest_.clear();
    float tile = settings_.tileWorldSize();
    tilesX_ = std::max(1, int(std::ceil((boundsMax_.x - boundsMin_.x) / tile)));
    tilesZ_ = std::max(1, int(std::ceil((boundsMax_.z - boundsMin_.z) / tile)));
    int tileBits = 1;
    while ((1 << tileBits) < tilesX_ * tilesZ_) ++tileBits;
    // Detour packs salt, tile and polygon into a 32-bit reference and wants at least 10 bits of
    // salt, leaving 22 for the other two. The default bounds give 99 x 99 = 9801 tiles, so 14 bits
    // go to tiles and 8 to polygons, or 256 a tile.
    int polyBits = std::min(16, 22 - tileBits);
    dtNavMeshParams params{};
    params.orig[0] = boundsMin_.x;
    params.orig[1] = boundsMin_.y;
    params.orig[2] = boundsMin_.z;
    params.tileWidth = params.tileHeight = tile;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    settings_.maxPolysPerTile = params.maxPolys;
    mesh_ = dtAllocNavMesh();
    if (dtStatusFailed(mesh_->init(&params))) log::error("navigation: cannot make a mesh of {} tiles", params.maxTiles);
    query_ = dtAllocNavMeshQuery();
    query_->init(mesh_, 4096);
    for (auto* a : agents_) a->meshChanged();
}

dtNavMesh& NavWorld::mesh() {
    if (!mesh_) reset();
    return *mesh_;
}

dtNavMeshQuery& NavWorld::query() {
    if (!mesh_) reset();
    return *query_;
}

const dtQueryFilter& NavWorld::filter(unsigned areaMask) {
    // The one filter is rewritten by each call, so a returned reference holds its mask only until
    // the next call.
    filter_->setIncludeFlags(navFlagsOfMask(areaMask & ~NavAreas::bit(NavAreas::notWalkable)));
    filter_->setExcludeFlags(0);
    for (int i = 0; i < NavAreas::count; ++i) filter_->setAreaCost(i, NavAreas::cost(i));
    return *filter_;
}

void NavWorld::setBounds(glm::vec3 min, glm::vec3 max) {
    boundsMin_ = glm::min(min, max);
    boundsMax_ = glm::max(min, max);
    reset();
    invalidateAll();
}

NavSourceId NavWorld::addSource(std::shared_ptr<TriangleMesh> mesh, const glm::mat4& matrix, int area) {
    if (!mesh || mesh->destroyed()) return 0;
    NavSourceRecord r;
    r.area = std::clamp(area, 0, NavAreas::count - 1);
    r.world.reserve(mesh->positions.size());
    for (auto p : mesh->positions) r.world.push_back(glm::vec3(matrix * glm::vec4(p, 1)));
    r.min = r.world.empty() ? glm::vec3(0) : r.world.front();
    r.max = r.min;
    for (auto& p : r.world) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    r.mesh = std::move(mesh);
    markDirty(r.min, r.max);
    NavSourceId id = nextSource_++;
    sources_.emplace(id, std::move(r));
    return id;
}

void NavWorld::removeSource(NavSourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    markDirty(it->second.min, it->second.max);
    sources_.erase(it);
}

void NavWorld::clearSources() {
    for (auto& [id, s] : sources_) markDirty(s.min, s.max);
    sources_.clear();
}

void NavWorld::invalidateAll() {
    if (!mesh_) reset();
    // Tiles in place are marked as well as those under sources, since a tile may have outlived the
    // sources it was built from.
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
        const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
        if (t && t->header) dirty_.insert({t->header->x, t->header->y});
    }
    for (auto& [id, s] : sources_) markDirty(s.min, s.max);
}

void NavWorld::markDirty(glm::vec3 min, glm::vec3 max) {
    if (!mesh_) reset();
    float tile = settings_.tileWorldSize();
    // Neighbours too: a tile's border reaches into them.
    float border = (std::ceil(settings_.agentRadius / settings_.cellSize) + 3) * settings_.cellSize;
    // The margin can bring in a neighbour: by default tiles are 21.312 wide from -50 and the
    // border is 1.665, so a surface starting at x = 15 lies in column 3 but marks column 2 too. A
    // box well outside the bounds gives an empty range.
    int x0 = std::max(0, int(std::floor((min.x - border - boundsMin_.x) / tile)));
    int z0 = std::max(0, int(std::floor((min.z - border - boundsMin_.z) / tile)));
    int x1 = std::min(tilesX_ - 1, int(std::floor((max.x + border - boundsMin_.x) / tile)));
    int z1 = std::min(tilesZ_ - 1, int(std::floor((max.z + border - boundsMin_.z) / tile)));
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) dirty_.insert({x, z});
}

void NavWorld::add(NavObstacle* o) {
    obstacles_.push_back(o);
    o->carvedNow = false;
}

void NavWorld::remove(NavObstacle* o) {
    if (o->carvedNow) {
        markDirty(o->carvedMin, o->carvedMax);
        wanted_ = true;
    }
    o->carvedNow = false;
    std::erase(obstacles_, o);
}

void NavWorld::afterFrame() {
    float dt = Time::delta();
    // Runs over a copy, so that agents joining or leaving the list during a step do not upset the
    // loop.
    for (auto* a : std::vector<NavAgent*>(agents_))
        if (a->alive() && a->isActiveAndEnabled()) guarded("navigation agent", [&] { a->advance(dt); });
}

// The watch comes first so that this frame's changes can join a build started below. Tiles changed
// while a job runs stay in the set, with wanted_ still on, until a later frame finds the job gone.
void NavWorld::endFrame() {
    watchSourcesAndObstacles();
    finishJob(false);
    if (!job_.valid() && wanted_ && !dirty_.empty()) startJob();
    if (dirty_.empty()) wanted_ = false;
}

void NavWorld::watchSourcesAndObstacles() {
    // A source goes only with its mesh: the many sources are looked over only after some mesh went.
    const std::pair gone{TriangleMesh::destructions(), Mesh::destroyedCount()};
    // The stored counts begin at the highest value, so the first frame scans once.
    const bool anyGone = gone != sourcesScannedAt_;
    sourcesScannedAt_ = gone;
    for (auto it = sources_.begin(); anyGone && it != sources_.end();) {
        if (it->second.mesh->destroyed()) {
            markDirty(it->second.min, it->second.max);
            wanted_ = true;
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto* o : obstacles_) {
        bool want = o->carve && o->isActiveAndEnabled();
        glm::vec3 at = o->object().position();
        // carvedAt is renewed only when the volume is marked again, so small moves add up: two of
        // 0.06 the same way pass a threshold of 0.1.
        bool moved = o->carvedNow && glm::length(at - o->carvedAt) > o->moveThreshold;
        if (want == o->carvedNow && !moved) continue;
        // The old volume is marked before bounds overwrites it, to close the old hole, and the new
        // one after, to open the next.
        if (o->carvedNow) markDirty(o->carvedMin, o->carvedMax);
        o->carvedNow = want;
        o->carvedAt = at;
        o->bounds(o->carvedMin, o->carvedMax);
        if (want) markDirty(o->carvedMin, o->carvedMax);
        wanted_ = true;
    }
}

} // namespace fm
namespace fm {
REGISTER_ENGINE_MODULE(NavWorld)
}
