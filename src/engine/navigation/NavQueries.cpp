// Navigation's public face: sources, builds and the queries, answered from the tiles in place.
#include "engine/navigation/NavWorld.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace fm {
namespace {
constexpr int maxPathPolys = 512;

// Snaps a point to the nearest polygon in a box of half-size extents around it. The search can
// succeed and still find nothing, which shows as a zero ref, so both are checked; at is written
// only on success.
bool nearestPoly(glm::vec3 p, glm::vec3 extents, unsigned mask, dtPolyRef& ref, glm::vec3& at) {
    auto& world = NavWorld::get();
    float found[3];
    ref = 0;
    if (dtStatusFailed(world.query().findNearestPoly(&p.x, &extents.x, &world.filter(mask), &ref, found)) || !ref)
        return false;
    at = {found[0], found[1], found[2]};
    return true;
}
} // namespace

NavSourceId Navigation::addSource(std::shared_ptr<TriangleMesh> mesh, const glm::mat4& matrix, int area) {
    return NavWorld::get().addSource(std::move(mesh), matrix, area);
}
void Navigation::removeSource(NavSourceId id) { NavWorld::get().removeSource(id); }
void Navigation::clearSources() { NavWorld::get().clearSources(); }
int Navigation::sourceCount() { return NavWorld::get().sourceCount(); }
void Navigation::requestBuild() { NavWorld::get().requestBuild(); }
void Navigation::buildNow() { NavWorld::get().buildNow(); }
void Navigation::invalidateAll() { NavWorld::get().invalidateAll(); }
bool Navigation::building() { return NavWorld::get().building(); }
std::uint64_t Navigation::tilesBuilt() { return NavWorld::get().tilesBuilt(); }
double Navigation::lastBuildMilliseconds() { return NavWorld::get().lastBuildMilliseconds(); }
double Navigation::mainThreadMilliseconds() { return NavWorld::get().mainThreadMilliseconds(); }
void Navigation::setBounds(glm::vec3 min, glm::vec3 max) { NavWorld::get().setBounds(min, max); }

bool Navigation::nearestPoint(glm::vec3 position, float radius, glm::vec3& found, unsigned areaMask) {
    // Written this way round so that NaN is refused along with zero and negative radii.
    if (!(radius > 0)) return false;
    dtPolyRef ref;
    glm::vec3 at;
    if (!nearestPoly(position, glm::vec3(radius), areaMask, ref, at)) return false;
    // The search covers a cube, whose corners lie beyond the radius. With radius 2, a point 1.5
    // off in both x and z is inside the cube but 2.12 away, so it is refused.
    if (glm::length(at - position) > radius) return false;
    found = at;
    return true;
}

bool Navigation::path(glm::vec3 from, glm::vec3 to, unsigned areaMask, NavPath& result) {
    result = {};
    auto& world = NavWorld::get();
    // This refers to the world's one filter, which the nearestPoly calls below set up again; they
    // pass the same mask, so it still fits when findPath uses it.
    const dtQueryFilter& filter = world.filter(areaMask);
    dtPolyRef start, end;
    glm::vec3 a, b;
    const glm::vec3 extents(2, 4, 2);
    if (!nearestPoly(from, extents, areaMask, start, a) || !nearestPoly(to, extents, areaMask, end, b)) return false;
    dtPolyRef polys[maxPathPolys];
    int count = 0;
    dtStatus status = world.query().findPath(start, end, &a.x, &b.x, &filter, polys, &count, maxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    glm::vec3 goal = b;
    // When the end cannot be reached, findPath gives the polygons leading to the nearest one it
    // found. The goal is then pulled to the closest point on that last polygon, so the corners
    // stay on the mesh.
    bool partial = (status & DT_PARTIAL_RESULT) || polys[count - 1] != end;
    if (partial) world.query().closestPointOnPoly(polys[count - 1], &b.x, &goal.x, nullptr);
    float straight[maxPathPolys * 3];
    int corners = 0;
    world.query().findStraightPath(&a.x, &goal.x, polys, count, straight, nullptr, nullptr, &corners, maxPathPolys);
    for (int i = 0; i < corners; ++i)
        result.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    result.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return !result.corners.empty();
}

NavPath Navigation::path(glm::vec3 from, glm::vec3 to, unsigned areaMask) {
    NavPath p;
    path(from, to, areaMask, p);
    return p;
}

bool Navigation::hasMesh(glm::vec2 min, glm::vec2 max) {
    auto& world = NavWorld::get();
    glm::vec3 center((min.x + max.x) / 2, 0, (min.y + max.y) / 2);
    glm::vec3 extents(std::abs(max.x - min.x) / 2, 10000, std::abs(max.y - min.y) / 2);
    dtPolyRef polys[1];
    int count = 0;
    // One polygon is enough to answer, so the buffer holds just one. The tall extents make height
    // irrelevant within 10000 of zero.
    world.query().queryPolygons(&center.x, &extents.x, &world.filter(~0u), polys, &count, 1);
    return count > 0;
}

int Navigation::areaAt(glm::vec3 position, float radius) {
    dtPolyRef ref;
    glm::vec3 at;
    // No distance check follows, unlike nearestPoint, so a polygon in a corner of the cube counts
    // too.
    if (!nearestPoly(position, glm::vec3(radius), ~0u, ref, at)) return -1;
    unsigned char area = 0;
    if (dtStatusFailed(NavWorld::get().mesh().getPolyArea(ref, &area))) return -1;
    return area;
}

} // namespace fm
