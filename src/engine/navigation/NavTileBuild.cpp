// The steps of a tile build: voxelise the triangles, keep what can be walked, cut out obstacles,
// split into regions, trace outlines, make polygons and pack them into a tile.
#include "engine/navigation/NavTileBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>

namespace fm {
namespace {

constexpr unsigned char notWalkable = 255;

/// Owns the intermediate Recast products of one build.
struct Products {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // Recast's free functions accept null, so a build that stops part-way releases just what it
    // had made.
    ~Products() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

rcConfig configure(const NavTileInput& in, const NavBuildSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is no smaller or more
    // able than the real one. A radius of 0.4 over cells of 0.333 becomes 2 cells.
    c.walkableHeight = int(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = int(std::floor(s.agentClimb / c.ch));
    c.walkableRadius = int(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = int(12 / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = s.minRegionArea;
    c.mergeRegionArea = s.mergeRegionArea;
    c.maxVertsPerPoly = 6;
    c.tileSize = s.tileCells;
    // Each tile is built with a margin, so that erosion and outlines at its seams take in the
    // ground next door. By default it is 2 + 3 = 5 cells, making the grid 64 + 10 = 74 wide.
    // NavWorld::markDirty works out the same margin and must change with it.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.tileSize + c.borderSize * 2;
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch * 1;
    c.bmin[0] = in.min.x - c.borderSize * c.cs;
    c.bmin[1] = in.min.y;
    c.bmin[2] = in.min.z - c.borderSize * c.cs;
    c.bmax[0] = in.max.x + c.borderSize * c.cs;
    c.bmax[1] = in.max.y;
    c.bmax[2] = in.max.z + c.borderSize * c.cs;
    return c;
}

/// Voxelises the triangles; steep ones become unwalkable, the rest keep their area.
bool rasterise(rcContext& ctx, const NavTileInput& in, const rcConfig& c, Products& p) {
    p.solid = rcAllocHeightfield();
    if (!rcCreateHeightfield(&ctx, *p.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
    int count = int(in.triangles.size() / 3);
    std::vector<unsigned char> walkable(count, 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, in.vertices.data(), int(in.vertices.size() / 3),
                            in.triangles.data(), count, walkable.data());
    // Recast keeps 0 for "nothing"; our areas ride one above.
    for (int i = 0; i < count; ++i)
        walkable[i] = walkable[i] && in.areas[i] != notWalkable ? static_cast<unsigned char>(in.areas[i] + 1) : 0;
    return rcRasterizeTriangles(&ctx, in.vertices.data(), int(in.vertices.size() / 3), in.triangles.data(),
                                walkable.data(), count, *p.solid, c.walkableClimb);
}

// The span filters must run before the compact field is built, since it takes its areas from the
// spans. Erosion then keeps agent centres a radius away from walls and drops. It comes before
// carve, which grows each obstacle by that radius itself; eroding afterwards would count it twice.
bool keepWalkable(rcContext& ctx, const rcConfig& c, Products& p) {
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *p.solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *p.solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *p.solid);
    p.compact = rcAllocCompactHeightfield();
    if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *p.solid, *p.compact)) return false;
    return rcErodeWalkableArea(&ctx, c.walkableRadius, *p.compact);
}

void carve(rcContext& ctx, const NavTileInput& in, const NavBuildSettings& s, Products& p) {
    for (const auto& k : in.carves) {
        if (!k.box) {
            // Grown by the agent's radius, as the walkable area was shrunk by it.
            // Reaching down by a step, so that an obstacle standing on the ground always cuts it.
            float pos[3] = {k.center.x, k.center.y - k.height / 2 - s.agentClimb, k.center.z};
            // The height grows by the same step the base was lowered, so the top stays put: a
            // cylinder of height 2 centred at 1 is marked from -0.6 to 2 with a climb of 0.6.
            rcMarkCylinderArea(&ctx, pos, k.radius + s.agentRadius, k.height + s.agentClimb, RC_NULL_AREA, *p.compact);
            continue;
        }
        glm::vec3 h = k.halfExtents + glm::vec3(s.agentRadius, 0, s.agentRadius);
        float cs = std::cos(k.yaw), sn = std::sin(k.yaw);
        float verts[12];
        // The corners go round in order, as the marking needs a proper outline. Yaw turns them
        // about the vertical axis: at 90 degrees the corner (h.x, h.z) lands at (h.z, -h.x).
        const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            float lx = corner[i][0] * h.x, lz = corner[i][1] * h.z;
            verts[i * 3] = k.center.x + lx * cs + lz * sn;
            verts[i * 3 + 1] = k.center.y;
            verts[i * 3 + 2] = k.center.z - lx * sn + lz * cs;
        }
        rcMarkConvexPolyArea(&ctx, verts, 4, k.center.y - h.y - s.agentClimb, k.center.y + h.y, RC_NULL_AREA,
                             *p.compact);
    }
}

bool makePolygons(rcContext& ctx, const rcConfig& c, Products& p) {
    if (!rcBuildDistanceField(&ctx, *p.compact)) return false;
    if (!rcBuildRegions(&ctx, *p.compact, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return false;
    p.contours = rcAllocContourSet();
    if (!rcBuildContours(&ctx, *p.compact, c.maxSimplificationError, c.maxEdgeLen, *p.contours)) return false;
    // No outlines means nothing to walk on, which is not a failure; polys stays null and
    // buildNavTile then skips pack.
    if (p.contours->nconts == 0) return true;
    p.polys = rcAllocPolyMesh();
    if (!rcBuildPolyMesh(&ctx, *p.contours, c.maxVertsPerPoly, *p.polys)) return false;
    p.detail = rcAllocPolyMeshDetail();
    return rcBuildPolyMeshDetail(&ctx, *p.polys, *p.compact, c.detailSampleDist, c.detailSampleMaxError, *p.detail);
}

void pack(const NavTileInput& in, const NavBuildSettings& s, const rcConfig& c, Products& p, NavTileOutput& out) {
    rcPolyMesh& pm = *p.polys;
    if (pm.npolys == 0) return;
    // Detour indexes vertices with 16 bits, and the polygon limit comes from the mesh's reference
    // layout. A tile past either is reported and left without data.
    if (pm.npolys > s.maxPolysPerTile || pm.nverts >= 0xffff) {
        out.tooManyPolygons = true;
        return;
    }
    for (int i = 0; i < pm.npolys; ++i) {
        // Undoes the shift made in rasterise, so area 20, stored as 21, is 20 again. Its flag is
        // bit 15, which areas 15 and up share: masks cannot tell those apart, though their costs
        // can differ.
        int area = pm.areas[i] == RC_NULL_AREA ? -1 : pm.areas[i] - 1;
        pm.areas[i] = static_cast<unsigned char>(area < 0 ? 0 : area);
        pm.flags[i] = area < 0 ? 0 : navAreaFlag(area);
    }
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = in.x;
    params.tileY = in.z;
    params.tileLayer = 0;
    // These bounds already leave out the border, which Recast took off when it traced the
    // contours, so neighbouring tiles meet edge to edge.
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.data = nullptr;
        out.size = 0;
    }
}
} // namespace

// Runs the steps in order and stops at the first that fails. Either way the output carries the
// tile's coordinates and the time spent, with data left null when there is no surface.
NavTileOutput buildNavTile(const NavTileInput& in, const NavBuildSettings& s) {
    auto started = std::chrono::steady_clock::now();
    NavTileOutput out;
    out.x = in.x;
    out.z = in.z;
    if (!in.triangles.empty()) {
        rcContext ctx(false);
        rcConfig c = configure(in, s);
        Products p;
        if (rasterise(ctx, in, c, p) && keepWalkable(ctx, c, p)) {
            carve(ctx, in, s, p);
            if (makePolygons(ctx, c, p) && p.polys) pack(in, s, c, p, out);
        }
    }
    out.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return out;
}

// The bytes come from Detour's allocator, so they go back through dtFree. Clearing the pointer
// makes a second call do nothing.
void freeNavTile(NavTileOutput& out) {
    if (out.data) dtFree(out.data);
    out.data = nullptr;
    out.size = 0;
}

} // namespace fm
