// nav_full_build_ms: building the mesh under 4,900 two-unit ground quads (one source per chunk).
// nav_chunk_rebuild_ms: rebuilding after one chunk's source is replaced (a tile edit).
// nav_resubmit_all_ms: the whole source list handed over again with one chunk changed.
// physics_raycast_us: one downward ray among 2,500 static boxes.
// physics_raycast_after_move_us: the same with one box moved before each ray.
#include "Bench.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>

namespace {
using namespace fm;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// One chunk of 10 x 10 two-unit quads, heights stepping gently so the build has work to do.
std::shared_ptr<TriangleMesh> chunkMesh(int seed) {
    auto mesh = std::make_shared<TriangleMesh>();
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) {
            float y = float((x * 7 + z * 3 + seed) % 3) * 0.2f;
            auto base = std::uint32_t(mesh->positions.size());
            for (auto [dx, dz] : {std::pair{0, 0}, {0, 2}, {2, 2}, {2, 0}})
                mesh->positions.push_back({x * 2.f + dx, y, z * 2.f + dz});
            for (auto i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
        }
    return mesh;
}

std::vector<NavSourceId> chunks;

double fullBuild() {
    Navigation::clearSources();
    Navigation::buildNow();
    chunks.clear();
    for (int cx = 0; cx < 7; ++cx)
        for (int cz = 0; cz < 7; ++cz)
            chunks.push_back(Navigation::addSource(
                chunkMesh(cx + cz), glm::translate(glm::mat4(1), glm::vec3(100 + cx * 20, 0, 100 + cz * 20)), 0));
    auto start = Clock::now();
    Navigation::buildNow();
    return msSince(start);
}

double chunkRebuild() {
    if (chunks.empty()) fullBuild();
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        Navigation::removeSource(chunks[24]);
        chunks[24] = Navigation::addSource(chunkMesh(i + 1), glm::translate(glm::mat4(1), glm::vec3(160, 0, 160)), 0);
        auto start = Clock::now();
        Navigation::buildNow();
        best = std::min(best, msSince(start));
    }
    Navigation::clearSources();
    Navigation::buildNow();
    return best;
}

/// The whole source list handed over again with one chunk changed: only that chunk's tiles rebuild.
double resubmitAll() {
    fullBuild();
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        Navigation::clearSources();
        auto start = Clock::now();
        for (int cx = 0; cx < 7; ++cx)
            for (int cz = 0; cz < 7; ++cz) {
                int seed = cx == 3 && cz == 3 ? cx + cz + i + 1 : cx + cz;
                Navigation::addSource(chunkMesh(seed),
                                      glm::translate(glm::mat4(1), glm::vec3(100 + cx * 20, 0, 100 + cz * 20)), 0);
            }
        Navigation::buildNow();
        best = std::min(best, msSince(start));
    }
    Navigation::clearSources();
    Navigation::buildNow();
    return best;
}

double raycastMicroseconds() {
    for (int x = 0; x < 50; ++x)
        for (int z = 0; z < 50; ++z) {
            Object* o = Scene::current().create("box");
            o->setPosition({x * 2.f, 0, z * 2.f});
            o->add<BoxCollider>()->size = {1.8f, 1, 1.8f};
        }
    Physics::syncTransforms();
    const int rays = 2000;
    int hits = 0;
    auto start = Clock::now();
    for (int i = 0; i < rays; ++i)
        hits += Physics::raycast({float(i % 100), 10, float(i / 20)}, {0, -1, 0}, 20) ? 1 : 0;
    double us = msSince(start) * 1000 / rays;
    Scene::current().clear();
    return hits > 0 ? us : -1;
}

/// The same, but something moves before every ray, as when creatures move and look in turn.
double raycastAfterMoveMicroseconds() {
    std::vector<Object*> boxes;
    for (int x = 0; x < 50; ++x)
        for (int z = 0; z < 50; ++z) {
            Object* o = Scene::current().create("box");
            o->setPosition({x * 2.f, 0, z * 2.f});
            o->add<BoxCollider>()->size = {1.8f, 1, 1.8f};
            boxes.push_back(o);
        }
    Physics::syncTransforms();
    const int rays = 2000;
    int hits = 0;
    auto start = Clock::now();
    for (int i = 0; i < rays; ++i) {
        Object* mover = boxes[std::size_t(i * 7) % boxes.size()];
        mover->setPosition(mover->position() + glm::vec3(0, 0.001f, 0));
        hits += Physics::raycast({float(i % 100), 10, float(i / 20)}, {0, -1, 0}, 20) ? 1 : 0;
    }
    double us = msSince(start) * 1000 / rays;
    Scene::current().clear();
    return hits > 0 ? us : -1;
}

const bool registered = fm::bench::add({"nav_full_build_ms", "ms", fullBuild}) &&
                        fm::bench::add({"nav_chunk_rebuild_ms", "ms", chunkRebuild}) &&
                        fm::bench::add({"nav_resubmit_all_ms", "ms", resubmitAll}) &&
                        fm::bench::add({"physics_raycast_us", "us", raycastMicroseconds}) &&
                        fm::bench::add({"physics_raycast_after_move_us", "us", raycastAfterMoveMicroseconds});

} // namespace
