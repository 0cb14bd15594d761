/*
 * Builds small meshes by hand or with MeshBuilder and checks their geometry from positions and
 * index order. triangle() gives a known starting mesh, and faceNormal() derives the facing from
 * the winding, so a reversed triangle is noticed even if its stored normals look right. The Mesh
 * tests cover merging, bounds, copying and the checks made by changed(), which is called after the
 * arrays are edited directly. The MeshBuilder tests put several shapes in one mesh and test each
 * triangle against the centre of the shape it belongs to.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "support/FaultWatch.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace fm {
namespace {

/// One triangle facing +y, with two sub-meshes (the same triangle twice) when asked.
std::shared_ptr<Mesh> triangle(int subMeshes = 1) {
    auto m = std::make_shared<Mesh>();
    // The edges from the first vertex are (0, 0, 1) and (1, 0, 0), and their cross product is (0,
    // 1, 0), so this order faces +y.
    m->positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    m->normals.assign(3, {0, 1, 0});
    m->uv0 = {{0, 0}, {0, 1}, {1, 0}};
    m->subMeshes.assign(subMeshes, {0, 1, 2});
    m->changed();
    return m;
}

// Uses only positions and winding, never the stored normals. Triangle tri takes indices tri * 3 to
// tri * 3 + 2 of the sub-mesh; it must have some area, or there is no direction to normalise.
glm::vec3 faceNormal(const Mesh& m, int sub, int tri) {
    auto& s = m.subMeshes[sub];
    glm::vec3 a = m.positions[s[tri * 3]], b = m.positions[s[tri * 3 + 1]], c = m.positions[s[tri * 3 + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

TEST(Mesh, MergeJoinedOrApartPlacesEachEntryAndKeepsWindingThroughMirrors) {
    auto t = triangle(2);
    glm::mat4 shifted = glm::translate(glm::mat4(1), {10, 0, 0});
    glm::mat4 mirrored = glm::scale(glm::mat4(1), {-1, 1, 1});
    // The last field names one sub-mesh, or all of them when it is -1. The first entry therefore
    // adds one triangle and the second adds two.
    std::vector<MergeEntry> entries = {{t.get(), shifted, 0}, {t.get(), mirrored, -1}};

    auto joined = Mesh::merge(entries, true);
    EXPECT_EQ(joined->subMeshCount(), 1);
    EXPECT_EQ(joined->triangleCount(), 3u); // one named sub-mesh + both of the second entry
    EXPECT_EQ(joined->positions[0], glm::vec3(10, 0, 0));
    // The shifted triangle spans x 10 to 11 and the mirrored ones -1 to 0, so the joined box runs
    // from -1 to 11.
    EXPECT_FLOAT_EQ(joined->bounds().min.x, -1);
    EXPECT_FLOAT_EQ(joined->bounds().max.x, 11);
    // Scaling x by -1 reverses the winding, so the mirrored triangles face +y only if merge turns
    // their index order round again.
    for (int tri = 0; tri < 3; ++tri) EXPECT_GT(faceNormal(*joined, 0, tri).y, 0.99f) << "triangle " << tri;
    // Colours were absent everywhere, so none are made up; the first UV set comes along.
    EXPECT_TRUE(joined->colours.empty());
    EXPECT_EQ(joined->uv0.size(), joined->positions.size());

    auto apart = Mesh::merge(entries, false);
    // Kept apart, each source sub-mesh stays its own: one from the first entry and two from the
    // second.
    ASSERT_EQ(apart->subMeshCount(), 3);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(apart->triangleCount(s), 1u);
}

// A placed box is the box round its eight placed corners, through turns, mirrors and stretches; an
// empty box stays empty.
TEST(Mesh, BoundsPlacedByAMatrixHoldTheirPlacedCorners) {
    const Bounds box{{-1, 0, 2}, {3, 1, 5}};
    glm::mat4 turned = glm::translate(glm::mat4(1), {4, -2, 7});
    turned = glm::rotate(turned, 0.7f, glm::normalize(glm::vec3(1, 2, -1)));
    const glm::mat4 mirrored = glm::scale(turned, {-2, 0.5f, 3});
    for (const glm::mat4& m : {glm::mat4(1), turned, mirrored}) {
        // Starts empty and grows with each corner. The bits of i choose between low and high on
        // each axis: i = 5 sets bits 0 and 2, giving (3, 0, 5).
        Bounds corners;
        for (int i = 0; i < 8; ++i)
            corners.add(glm::vec3(m * glm::vec4(i & 1 ? 3 : -1, i & 2 ? 1 : 0, i & 4 ? 5 : 2, 1)));
        const Bounds placed = box.transformed(m);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(placed.min[axis], corners.min[axis], 1e-4f);
            EXPECT_NEAR(placed.max[axis], corners.max[axis], 1e-4f);
        }
    }
    EXPECT_TRUE(Bounds{}.transformed(turned).empty());
}

TEST(Mesh, MergesPastSixteenBitIndices) {
    auto t = triangle();
    // 30000 entries of 3 vertices make 90000, past the 65536 that 16-bit indices can address. The
    // last index must be 89999 and not a wrapped value.
    std::vector<MergeEntry> entries(30000, MergeEntry{t.get(), glm::mat4(1), -1});
    auto big = Mesh::merge(entries, true);
    EXPECT_EQ(big->vertexCount(), 90000);
    EXPECT_EQ(big->subMeshes[0].back(), 89999u);
}

TEST(Mesh, CopyShiftUvsAndRecomputeNormals) {
    auto t = triangle();
    auto c = t->copy();
    c->shiftUvs({1, 3});
    EXPECT_EQ(c->uv0[1], glm::vec2(1, 4));
    EXPECT_EQ(t->uv0[1], glm::vec2(0, 1)) << "a copy shares nothing";
    // Clearing first makes sure the normals are worked out from the triangles and not left over
    // from the copy.
    c->normals.clear();
    c->recomputeNormals();
    for (auto& n : c->normals) EXPECT_NEAR(n.y, 1, 1e-6f);
}

TEST(Mesh, ChangedNamesTheMeshForBadArraysAndDestroyEmptiesReferences) {
    auto t = triangle();
    t->name = "fence";
    // The mesh has three vertices, so 7 is out of range. The 0 and 1 complete the triple, which
    // leaves the range as the only thing wrong.
    t->subMeshes[0].push_back(7);
    t->subMeshes[0].push_back(0);
    t->subMeshes[0].push_back(1);
    try {
        t->changed();
        FAIL() << "an index past the vertices must be refused";
    } catch (const Fault& f) {
        EXPECT_NE(std::string(f.what()).find("fence"), std::string::npos);
    }
    auto u = triangle();
    // Two colours for three vertices: a per-vertex array that is present has to match the vertex
    // count.
    u->colours.resize(2);
    EXPECT_THROW(u->changed(), Fault);

    // t still owns the memory after destroy(), so the Ref must turn empty because the mesh was
    // destroyed, not because it was freed.
    Ref<Mesh> ref(t.get());
    t->destroy();
    EXPECT_FALSE(ref);
}

TEST(MeshBuilder, ShapesFaceOutwardAndCarryTheirGradient) {
    MeshBuilder b;
    glm::vec4 low{1, 0, 0, 1}, high{0, 0, 1, 1};
    // The four shapes stand well apart, so the nearest centre identifies the shape a triangle came
    // from. The centres below are listed in the order in which the shapes are added.
    b.bevelBox(glm::mat4(1), {2, 2, 2}, 0.2f, {low, high});
    b.lathe(glm::translate(glm::mat4(1), {5, 0, 0}), {{0.5f, 0}, {0.5f, 1}}, 8, {low, high});
    b.blob(glm::translate(glm::mat4(1), {-5, 0, 0}), glm::vec3(1), 1, 0.1f, 3, {low, high});
    b.extrude(glm::translate(glm::mat4(1), {0, 0, 5}), {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.3f}, {0, 1}}, 0.2f, 2,
              {low, high});
    auto m = b.finish("shapes");
    const glm::vec3 centres[] = {{0, 0, 0}, {5, 0.5f, 0}, {-5, 0, 0}, {0.5f, 0.5f, 5}};
    auto& idx = m->subMeshes[0];
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        glm::vec3 a = m->positions[idx[t]], b2 = m->positions[idx[t + 1]], c = m->positions[idx[t + 2]];
        glm::vec3 mid = (a + b2 + c) / 3.0f;
        glm::vec3 nearest = centres[0];
        for (auto& q : centres)
            if (glm::distance(q, mid) < glm::distance(nearest, mid)) nearest = q;
        if (nearest == centres[3]) continue; // a concave outline has faces pointing toward its middle
        // The cross product points the way the triangle faces and mid - nearest points away from
        // the shape's centre. A positive dot product means the two agree.
        EXPECT_GT(glm::dot(glm::cross(b2 - a, c - a), mid - nearest), 0) << "triangle " << t / 3;
    }
    // Bottom vertices take the bottom colour, top ones the top colour.
    for (int i = 0; i < m->vertexCount(); ++i)
        if (m->positions[i].x > -1.5f && m->positions[i].x < 1.5f && m->positions[i].z < 2) {
            if (m->positions[i].y < -0.99f) {
                EXPECT_GT(m->colours[i].x, 0.99f);
            }
            if (m->positions[i].y > 0.99f) {
                EXPECT_GT(m->colours[i].z, 0.99f);
            }
        }
}

TEST(MeshBuilder, MirrorAddsTheReflectionFacingOutward) {
    MeshBuilder b;
    b.bevelBox(glm::translate(glm::mat4(1), {2, 0, 0}), glm::vec3(1), 0.1f, {});
    std::size_t half = b.vertexCount();
    b.mirrorX(0);
    auto m = b.finish("pair");
    ASSERT_EQ(m->vertexCount(), int(half * 2));
    auto& idx = m->subMeshes[0];
    for (std::size_t t = half; t < idx.size(); t += 3) {
        glm::vec3 a = m->positions[idx[t]], c1 = m->positions[idx[t + 1]], c2 = m->positions[idx[t + 2]];
        EXPECT_LT(a.x, 0);
        // The reflection of a box at x = 2 in the plane x = 0 is centred on (-2, 0, 0). Reflecting
        // the positions without reversing the winding would make this product negative.
        EXPECT_GT(glm::dot(glm::cross(c1 - a, c2 - a), (a + c1 + c2) / 3.0f - glm::vec3(-2, 0, 0)), 0);
    }
}

} // namespace
} // namespace fm
