/*
 * Builds a mesh out of simple solids, one triangle at a time. Each solid places its points with
 * its matrix, measures their height span for the bottom-to-top shading, and passes triangle() a
 * rough outward direction, which settles the winding, so the solids need not order their corners.
 * Vertices are not shared: every triangle adds three of its own through vertex(), which gives flat
 * faces and which mirrorX() relies on. Shapes gather in mesh_ until finish() hands it over and
 * starts an empty one.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/render/ShapeMath.h"

#include "engine/core/Fault.h"

#include <algorithm>
#include <cmath>

namespace fm {
using shape::cross2;
using shape::hashUnit;
using shape::icosphere;
using shape::Sphere;
using shape::triangulate;
namespace {
glm::vec3 apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1)); }

// The height range of a whole shape after placing, so that its gradient runs across the shape and
// not across each triangle. It starts inverted, so the first add() sets both ends.
struct Span {
    float yMin = 1e30f, yMax = -1e30f;
    void add(float y) { yMin = std::min(yMin, y), yMax = std::max(yMax, y); }
};
} // namespace

// vertex() and mirrorX() write straight into subMeshes[0], so that one sub-mesh has to exist from
// the start.
std::shared_ptr<Mesh> MeshBuilder::newMesh() {
    auto m = std::make_shared<Mesh>();
    m->subMeshes.resize(1);
    return m;
}

// With a span of 0 to 2, a point at height 1.5 has t = 0.75; a sway of 0.4 then gives alpha 1 -
// 0.3 = 0.7. A span without height takes the middle shade. The alpha of the style's colours is
// overwritten, as that channel carries the sway. The vertex follows one bone at full weight.
void MeshBuilder::vertex(glm::vec3 p, glm::vec3 n, const ShapeStyle& style, float yMin, float yMax) {
    float t = yMax > yMin ? std::clamp((p.y - yMin) / (yMax - yMin), 0.0f, 1.0f) : 0.5f;
    glm::vec4 c = glm::mix(style.bottom, style.top, t);
    c.w = 1 - std::clamp(style.sway * t, 0.0f, 1.0f);
    mesh_->positions.push_back(p);
    mesh_->normals.push_back(n);
    mesh_->colours.push_back(c);
    mesh_->boneIndices.push_back(glm::u8vec4(style.bone, 0, 0, 0));
    mesh_->boneWeights.push_back({1, 0, 0, 0});
    mesh_->subMeshes[0].push_back(static_cast<std::uint32_t>(mesh_->positions.size() - 1));
}

// Only the sign of the dot product with `outward` counts, so it need not have unit length or be
// exact. Triangles of almost no area are dropped, as they have no usable normal; the solids lean
// on this where points coincide.
void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const ShapeStyle& style, float yMin, float yMax,
                           glm::vec3 outward) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-9f) return;
    n /= len;
    if (glm::dot(n, outward) < 0) {
        std::swap(b, c);
        n = -n;
    }
    vertex(a, n, style, yMin, yMax);
    vertex(b, n, style, yMin, yMax);
    vertex(c, n, style, yMin, yMax);
}

// The order of the points decides which side is the front, since the normal comes from that order.
// The fan from points[0] fills the outline properly when every point can be seen from there, as in
// any convex polygon.
void MeshBuilder::polygon(const std::vector<glm::vec3>& points, const ShapeStyle& style, float yMin, float yMax) {
    if (points.size() < 3) return;
    glm::vec3 n{0};
    for (std::size_t i = 0; i < points.size(); ++i)
        n += glm::cross(points[i], points[(i + 1) % points.size()]); // Newell's normal of the polygon
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        triangle(points[0], points[i], points[i + 1], style, yMin, yMax, n);
}

void MeshBuilder::bevelBox(const glm::mat4& at, glm::vec3 size, float bevel, const ShapeStyle& style) {
    glm::vec3 h = size * 0.5f;
    // Stopping at 95% of the smallest half size leaves every face some width: a box of 2 x 1 x 4
    // with bevel 0.6 gets 0.475.
    float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
    // Recorded before squareEdges_ clears it, so a build with square edges still knows the widest
    // cut it left out.
    widestBevel_ = std::max(widestBevel_, b);
    if (squareEdges_) b = 0;
    // Each corner gives three points, one on each of the faces meeting there.
    auto point = [&](glm::ivec3 s, int axis) {
        glm::vec3 p;
        // The point keeps its full reach on its own axis and steps back by the bevel on the other
        // two: half sizes 1 and bevel 0.1 give (1, 0.9, 0.9) for axis 0 at the all-positive
        // corner. Without a bevel the three points coincide.
        for (int j = 0; j < 3; ++j) p[j] = float(s[j]) * (j == axis ? h[j] : h[j] - b);
        return apply(at, p);
    };
    Span span;
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) span.add(point({i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1}, k).y);
    glm::vec3 centre = apply(at, glm::vec3(0));
    auto face = [&](std::vector<glm::vec3> pts) {
        glm::vec3 mid{0};
        for (auto& p : pts) mid += p;
        mid /= float(pts.size());
        // Order the points round their centre so any corner order gives a proper polygon.
        glm::vec3 n = glm::normalize(mid - centre);
        // u and v are fixed before the sort, because sorting may move another point into pts[0].
        glm::vec3 u = glm::normalize(pts[0] - mid), v = glm::cross(n, u);
        std::sort(pts.begin(), pts.end(), [&](auto& a, auto& c) {
            return std::atan2(glm::dot(a - mid, v), glm::dot(a - mid, u)) <
                   std::atan2(glm::dot(c - mid, v), glm::dot(c - mid, u));
        });
        for (std::size_t i = 1; i + 1 < pts.size(); ++i)
            triangle(pts[0], pts[i], pts[i + 1], style, span.yMin, span.yMax, mid - centre);
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int side : {-1, 1}) {
            int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            std::vector<glm::vec3> pts;
            for (int u : {-1, 1})
                for (int v : {-1, 1}) {
                    glm::ivec3 s;
                    s[axis] = side, s[a1] = u, s[a2] = v;
                    pts.push_back(point(s, axis));
                }
            face(pts);
        }
    // Without a bevel the strips and corners have no area, so the box is done with its 12
    // triangles; a bevelled one has 12 for the faces, 24 for the strips and 8 for the corners, 44
    // in all.
    if (b <= 0) return;
    // Edge strips: between the faces of two axes, along the third.
    for (int along = 0; along < 3; ++along) {
        int a1 = (along + 1) % 3, a2 = (along + 2) % 3;
        for (int s1 : {-1, 1})
            for (int s2 : {-1, 1}) {
                std::vector<glm::vec3> pts;
                for (int e : {-1, 1}) {
                    glm::ivec3 s;
                    s[along] = e, s[a1] = s1, s[a2] = s2;
                    pts.push_back(point(s, a1));
                    pts.push_back(point(s, a2));
                }
                face(pts);
            }
    }
    // Each corner is closed by one triangle between its three points.
    for (int i = 0; i < 8; ++i) {
        glm::ivec3 s{i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1};
        face({point(s, 0), point(s, 1), point(s, 2)});
    }
}

// Turns a profile round the local y axis: x is the radius and y the height of each point.
// Neighbouring points make a band of quads, and the open ends are capped. Where a point lies on
// the axis, one triangle of each quad collapses and triangle() drops it, so a cone tip needs no
// case of its own.
void MeshBuilder::lathe(const glm::mat4& at, const std::vector<glm::vec2>& profile, int segments,
                        const ShapeStyle& style) {
    if (profile.size() < 2) fail("a lathe needs at least two profile points");
    segments = std::clamp(segments, 3, 64);
    Span span;
    for (auto& p : profile) span.add(apply(at, {0, p.y, 0}).y), span.add(apply(at, {p.x, p.y, 0}).y);
    auto ring = [&](glm::vec2 p, int i) {
        // At i = segments the angle is a full turn, so the last quad meets the first again, up to
        // rounding.
        float a = 2 * 3.14159265f * float(i) / float(segments);
        return apply(at, {std::cos(a) * p.x, p.y, std::sin(a) * p.x});
    };
    glm::vec3 axisBottom = apply(at, {0, profile.front().y, 0}), axisTop = apply(at, {0, profile.back().y, 0});
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        glm::vec2 p0 = profile[k], p1 = profile[k + 1];
        for (int i = 0; i < segments; ++i) {
            glm::vec3 a = ring(p0, i), b = ring(p0, i + 1), c = ring(p1, i + 1), d = ring(p1, i);
            glm::vec3 mid = apply(at, {0, (p0.y + p1.y) * 0.5f, 0});
            // Points from the axis to the middle of the quad, which is away from the solid's
            // inside for an upright wall.
            glm::vec3 out = (a + b + c + d) * 0.25f - mid;
            if (!style.smooth) {
                triangle(a, b, c, style, span.yMin, span.yMax, out);
                triangle(a, c, d, style, span.yMin, span.yMax, out);
                continue;
            }
            // Marks where this quad's vertices begin, as triangle() may add six, three or none;
            // only these get new normals below.
            std::size_t first = mesh_->positions.size();
            triangle(a, b, c, style, span.yMin, span.yMax, out);
            triangle(a, c, d, style, span.yMin, span.yMax, out);
            // Smooth round the axis: each vertex's normal points away from the axis at its height.
            glm::mat3 rot = glm::mat3(at);
            for (std::size_t v = first; v < mesh_->positions.size(); ++v) {
                // Undoes the placement, so that the direction away from the axis can be read from
                // local x and z.
                glm::vec3 local = glm::inverse(rot) * (mesh_->positions[v] - apply(at, glm::vec3(0)));
                glm::vec3 radial{local.x, 0, local.z};
                // On a profile that runs upward, a wall narrowing from radius 1 to 0.5 over height
                // 1 has slope 0.5, which tips the normal up. The lower limit on the height avoids
                // dividing by zero on a level step.
                float slope = (p0.x - p1.x) / std::max(std::abs(p1.y - p0.y), 1e-4f);
                if (glm::length(radial) > 1e-6f) radial = glm::normalize(radial);
                glm::vec3 n = glm::normalize(rot * (radial + glm::vec3(0, slope, 0)));
                // The flat normal already faces outward, so it decides the side for the smooth
                // one.
                if (glm::dot(n, mesh_->normals[v]) < 0) n = -n;
                mesh_->normals[v] = n;
            }
        }
    }
    auto cap = [&](glm::vec2 p, glm::vec3 centre, glm::vec3 outward) {
        // An end that closes on the axis has no hole to cover. Caps keep their flat normals even
        // in a smooth style, which leaves a hard rim.
        if (p.x <= 1e-5f) return;
        for (int i = 0; i < segments; ++i)
            triangle(centre, ring(p, i), ring(p, i + 1), style, span.yMin, span.yMax, outward);
    };
    cap(profile.front(), axisBottom, axisBottom - axisTop);
    cap(profile.back(), axisTop, axisTop - axisBottom);
}

void MeshBuilder::blob(const glm::mat4& at, glm::vec3 size, int detail, float jitter, std::uint32_t seed,
                       const ShapeStyle& style) {
    Sphere s = icosphere(detail);
    std::vector<glm::vec3> placed;
    Span span;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        // The offset depends only on the seed and the point's number, so the same arguments give
        // the same blob. Points are moved before faces are built, so faces sharing a point stay
        // joined.
        std::uint32_t k = seed * 747796405u + static_cast<std::uint32_t>(i) * 2891336453u;
        glm::vec3 j{hashUnit(k), hashUnit(k + 1), hashUnit(k + 2)};
        // Jitter is added before scaling, so the bumps grow with the size.
        glm::vec3 p = (s.points[i] + j * jitter) * size * 0.5f;
        placed.push_back(apply(at, p));
        span.add(placed.back().y);
    }
    glm::vec3 centre = apply(at, glm::vec3(0));
    for (auto& f : s.faces) {
        glm::vec3 a = placed[f[0]], b = placed[f[1]], c = placed[f[2]];
        triangle(a, b, c, style, span.yMin, span.yMax, (a + b + c) / 3.0f - centre);
    }
}

// Pushes a flat outline along one axis, half the depth to each side of the origin. The two ends
// come from triangulate(), so they share its triangles, and each outline edge adds a wall of two
// triangles.
void MeshBuilder::extrude(const glm::mat4& at, const std::vector<glm::vec2>& outline, float depth, int axis,
                          const ShapeStyle& style) {
    if (outline.size() < 3) fail("an extrusion needs at least three outline points");
    axis = std::clamp(axis, 0, 2);
    // The outline's two coordinates on each axis: across x it is (z, y), across y (x, z), across z (x, y).
    const int kU[3] = {2, 0, 0}, kV[3] = {1, 2, 1};
    int u = kU[axis], v = kV[axis];
    auto place = [&](glm::vec2 p, float along) {
        glm::vec3 q;
        q[u] = p.x, q[v] = p.y, q[axis] = along;
        return apply(at, q);
    };
    Span span;
    for (auto& p : outline) span.add(place(p, -depth / 2).y), span.add(place(p, depth / 2).y);
    // Subtracting two placed points cancels the translation and leaves a pure direction.
    glm::vec3 axisDir = place({0, 0}, 1) - place({0, 0}, 0);
    for (auto& t : triangulate(outline)) {
        triangle(place(outline[t[0]], depth / 2), place(outline[t[1]], depth / 2), place(outline[t[2]], depth / 2),
                 style, span.yMin, span.yMax, axisDir);
        triangle(place(outline[t[0]], -depth / 2), place(outline[t[1]], -depth / 2), place(outline[t[2]], -depth / 2),
                 style, span.yMin, span.yMax, -axisDir);
    }
    // Twice the signed area; only its sign is used, to tell which way round the outline runs. The
    // square (0,0), (1,0), (1,1), (0,1) gives +2, and its first edge (1,0) then gets the outward
    // direction (0,-1).
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) area += cross2(outline[i], outline[(i + 1) % outline.size()]);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        glm::vec2 edge = b - a;
        // Outward in the outline's plane: to the right of a counter-clockwise edge.
        glm::vec2 out2 = area >= 0 ? glm::vec2(edge.y, -edge.x) : glm::vec2(-edge.y, edge.x);
        // Taken from the edge and not from the outline's centre, because in a concave outline a
        // wall may face towards the centre.
        glm::vec3 out = place(out2, 0) - place({0, 0}, 0);
        glm::vec3 p0 = place(a, -depth / 2), p1 = place(b, -depth / 2), p2 = place(b, depth / 2),
                  p3 = place(a, depth / 2);
        triangle(p0, p1, p2, style, span.yMin, span.yMax, out);
        triangle(p0, p2, p3, style, span.yMin, span.yMax, out);
    }
}

// Adds a copy of everything from `fromVertex` on, mirrored across the mesh's own x = 0 plane.
// `fromVertex` has to be the first vertex of a triangle, as vertices are read in threes. Bones are
// copied unchanged, so the mirrored half follows the same ones.
void MeshBuilder::mirrorX(std::size_t fromVertex) {
    auto& m = *mesh_;
    // Fixed before the loop, as the arrays grow while it runs and the copies would be mirrored in
    // turn.
    std::size_t end = m.positions.size();
    for (std::size_t i = fromVertex; i + 2 < end; i += 3) {
        // Mirroring reverses the winding: emit each triangle's vertices in reverse order.
        for (std::size_t k : {i, i + 2, i + 1}) {
            glm::vec3 p = m.positions[k], n = m.normals[k];
            m.positions.push_back({-p.x, p.y, p.z});
            m.normals.push_back({-n.x, n.y, n.z});
            m.colours.push_back(m.colours[k]);
            m.boneIndices.push_back(m.boneIndices[k]);
            m.boneWeights.push_back(m.boneWeights[k]);
            m.subMeshes[0].push_back(static_cast<std::uint32_t>(m.positions.size() - 1));
        }
    }
}

// The builder gets its fresh mesh before changed() runs, so it can be used again even if that
// throws. The widest bevel starts over here and has to be read before this call; squareEdges_
// keeps its setting.
std::shared_ptr<Mesh> MeshBuilder::finish(std::string name) {
    auto m = std::move(mesh_);
    mesh_ = newMesh();
    widestBevel_ = 0;
    m->name = std::move(name);
    m->changed();
    return m;
}

} // namespace fm
