// Gathering tile inputs on the main thread, building them on a worker, and swapping the finished
// tiles into the mesh back on the main thread.
#include "engine/core/FrameBudget.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavWorld.h"
#include "engine/scene/Object.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <chrono>

namespace fm {
namespace {
// Height is ignored because a tile is a full column, and boxes that only touch count as
// overlapping.
bool overlapsXZ(glm::vec3 aMin, glm::vec3 aMax, glm::vec3 bMin, glm::vec3 bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.z <= bMax.z && aMax.z >= bMin.z;
}
} // namespace

// Copies triangles and carving shapes into plain arrays, so that the build can run on a worker
// without reading scene objects.
NavTileInput NavWorld::gather(int x, int z) const {
    NavTileInput in;
    in.x = x;
    in.z = z;
    float tile = settings_.tileWorldSize();
    in.min = {boundsMin_.x + x * tile, boundsMin_.y, boundsMin_.z + z * tile};
    in.max = {in.min.x + tile, boundsMax_.y, in.min.z + tile};
    // Geometry just outside the tile is needed too, so that walls over the edge keep agents off as
    // they do inside. With radius 0.5 and cells of 0.2 this is (3 + 3) * 0.2 = 1.2.
    float border = (std::ceil(settings_.agentRadius / settings_.cellSize) + 3) * settings_.cellSize;
    glm::vec3 lo = in.min - glm::vec3(border, 0, border), hi = in.max + glm::vec3(border, 0, border);
    float low = 1e30f, high = -1e30f;
    for (auto& [id, s] : sources_) {
        if (!overlapsXZ(s.min, s.max, lo, hi) || s.mesh->destroyed()) continue;
        const auto& idx = s.mesh->indices;
        std::uint8_t area = s.area == NavAreas::notWalkable ? 255 : std::uint8_t(s.area);
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            // A triangle that points past the transformed vertices is dropped.
            if (idx[i] >= s.world.size() || idx[i + 1] >= s.world.size() || idx[i + 2] >= s.world.size()) continue;
            glm::vec3 a = s.world[idx[i]], b = s.world[idx[i + 1]], c = s.world[idx[i + 2]];
            glm::vec3 tMin = glm::min(a, glm::min(b, c)), tMax = glm::max(a, glm::max(b, c));
            if (!overlapsXZ(tMin, tMax, lo, hi)) continue;
            // Each triangle gets three vertices of its own, so triangle t owns the nine floats
            // from t * 9; digest() relies on this.
            int base = int(in.vertices.size() / 3);
            // Triangles are wound either way in our meshes; the build wants them facing up.
            glm::vec3 n = glm::cross(b - a, c - a);
            if (n.y < 0) std::swap(b, c);
            for (glm::vec3 p : {a, b, c}) in.vertices.insert(in.vertices.end(), {p.x, p.y, p.z});
            in.triangles.insert(in.triangles.end(), {base, base + 1, base + 2});
            in.areas.push_back(area);
            low = std::min(low, tMin.y);
            high = std::max(high, tMax.y);
        }
    }
    if (!in.triangles.empty()) {
        // The height range shrinks to the gathered triangles, with headroom for an agent on the
        // highest: triangles from 2 to 5 and an agent height of 2 give 1 to 8, within the world
        // bounds.
        in.min.y = std::max(boundsMin_.y, low - 1);
        in.max.y = std::min(boundsMax_.y, high + settings_.agentHeight + 1);
    }
    for (auto* o : obstacles_) {
        if (!o->carvedNow || !overlapsXZ(o->carvedMin, o->carvedMax, lo, hi)) continue;
        NavCarve k;
        k.box = o->box;
        // Absolute, so a mirrored object does not give negative sizes.
        glm::vec3 scale = glm::abs(o->object().lossyScale());
        k.center = o->object().transformPoint(o->center);
        k.halfExtents = o->size * scale / 2.0f;
        k.radius = o->radius * std::max(scale.x, scale.z);
        k.height = o->height * scale.y;
        glm::vec3 f = o->object().forward();
        // Yaw in radians about the vertical: 0 when facing +z, a quarter turn when facing +x.
        k.yaw = std::atan2(f.x, f.z);
        in.carves.push_back(k);
    }
    return in;
}

namespace {
std::uint64_t fnv(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

/// A digest of what a tile is built from that ignores the order sources were added in.
std::uint64_t digest(const NavTileInput& in) {
    std::uint64_t sum = 0;
    for (std::size_t t = 0; t < in.areas.size(); ++t) {
        std::uint64_t h = fnv(&in.vertices[t * 9], 9 * sizeof(float));
        // Hashes are added, so order does not matter, yet two identical triangles still count
        // twice where xor would cancel them.
        sum += fnv(&in.areas[t], 1, h);
    }
    for (auto& k : in.carves) {
        float v[10] = {k.center.x,      k.center.y, k.center.z, k.halfExtents.x, k.halfExtents.y,
                       k.halfExtents.z, k.yaw,      k.radius,   k.height,        k.box ? 1.f : 0.f};
        sum += fnv(v, sizeof v, 7);
    }
    return sum ^ in.areas.size();
}
} // namespace

// Empties the dirty set, so the caller must build what it gets back. The digest is recorded here,
// before the tile is built.
std::vector<NavTileInput> NavWorld::takeChangedInputs() {
    std::vector<NavTileInput> inputs;
    for (auto tile : dirty_) {
        NavTileInput in = gather(tile.first, tile.second);
        // Sources taken out and put back as they were leave a tile as it is.
        std::uint64_t d = digest(in);
        // A tile seen for the first time is inserted and goes on to be built; a known one is
        // skipped when its digest matches.
        auto [it, added] = builtDigest_.emplace(tile, d);
        if (!added && it->second == d) continue;
        it->second = d;
        inputs.push_back(std::move(in));
    }
    dirty_.clear();
    wanted_ = false;
    return inputs;
}

void NavWorld::startJob() {
    const auto start = std::chrono::steady_clock::now();
    std::vector<NavTileInput> inputs = takeChangedInputs();
    mainThreadMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (inputs.empty()) return;
    NavBuildSettings settings = settings_;
    // The worker owns the inputs and a copy of the settings, so the world may change while it
    // runs. An earlier job must be collected first: assigning over a running one would block and
    // lose its tiles.
    job_ = std::async(std::launch::async, [inputs = std::move(inputs), settings] {
        std::vector<NavTileOutput> out;
        out.reserve(inputs.size());
        for (auto& in : inputs) out.push_back(buildNavTile(in, settings));
        return out;
    });
}

void NavWorld::finishJob(bool wait) {
    if (!job_.valid()) return;
    if (!wait && !backgroundDone(job_)) return;
    // Taking the result leaves job_ invalid, so a second call returns early.
    auto tiles = job_.get();
    apply(tiles);
}

void NavWorld::apply(std::vector<NavTileOutput>& tiles) {
    const auto start = std::chrono::steady_clock::now();
    // The destructor adds the elapsed time on both ways out of the function.
    struct Timed {
        std::chrono::steady_clock::time_point start;
        double& total;
        ~Timed() {
            total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    } timed{start, mainThreadMs_};
    // With no mesh to take them over, the finished tiles must be freed here.
    if (!mesh_) {
        for (auto& t : tiles) freeNavTile(t);
        return;
    }
    double ms = 0;
    for (auto& t : tiles) {
        ms += t.milliseconds;
        if (t.tooManyPolygons) log::warn("navigation: tile {},{} has too many polygons and is left out", t.x, t.z);
        // The old tile goes first because its place in the grid must be empty for the new one. A
        // result without data therefore leaves a hole.
        if (dtTileRef old = mesh_->getTileRefAt(t.x, t.z, 0)) mesh_->removeTile(old, nullptr, nullptr);
        // On success the mesh owns the data and frees it with the tile; on failure it is still
        // ours to free.
        if (t.data && dtStatusFailed(mesh_->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            log::warn("navigation: tile {},{} did not fit", t.x, t.z);
            freeNavTile(t);
        }
        t.data = nullptr;
        ++tilesBuilt_;
    }
    lastBuildMs_ = ms;
    // Paths may cross replaced polygons, so agents with a path plan again on their next advance.
    for (auto* a : agents_) a->meshChanged();
}

void NavWorld::buildNow() {
    // A running job is applied first, so its older tiles cannot later overwrite the ones built
    // here.
    finishJob(true);
    watchSourcesAndObstacles();
    if (dirty_.empty()) return;
    std::vector<NavTileOutput> out;
    for (auto& in : takeChangedInputs()) out.push_back(buildNavTile(in, settings_));
    apply(out);
}

} // namespace fm
