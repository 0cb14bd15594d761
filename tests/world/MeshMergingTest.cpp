// The mesh helpers for authored objects: merging children into one mesh within the vertex limit, one
// sub-mesh per material; the renderer switch; the blocky collider of a chunk from its heights.
#include "world/terrain/MeshMerging.h"
#include "WorldFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "world/terrain/Chunk.h"

namespace fm::test {
namespace {

/// A mesh of `vertices` points with one triangle in each of `subMeshes` sub-meshes.
std::shared_ptr<Mesh> meshOf(int vertices, int subMeshes = 1) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions.assign(static_cast<std::size_t>(vertices), vec3(0));
    for (int s = 0; s < subMeshes; ++s) mesh->subMeshes.push_back({0, 1, 2});
    mesh->changed();
    return mesh;
}

MeshRenderer* part(Object& parent, const char* name, std::shared_ptr<Mesh> mesh,
                   std::vector<std::shared_ptr<Material>> materials, vec3 at = vec3(0)) {
    Object* child = Scene::current().create(name, &parent);
    child->setLocalPosition(at);
    auto* renderer = child->add<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->sharedMaterials = std::move(materials);
    return renderer;
}

TEST_F(WorldTest, MergingChildrenKeepsWithinTheVertexLimitAndGroupsByMaterial) {
    const auto wood = Material::standard()->instance(), stone = Material::standard()->instance();
    const struct {
        int first, second;
        bool merges;
    } limits[] = {{30000, 35535, true}, {30000, 35536, false}};
    for (const auto& c : limits) {
        Object* root = Scene::current().create("Cart");
        MeshRenderer* a = part(*root, "Wheel", meshOf(c.first), {wood});
        part(*root, "Bed", meshOf(c.second), {wood});
        EXPECT_EQ(MergeMeshes::CombineMeshes(*root) != nullptr, c.merges) << c.first + c.second << " vertices";
        EXPECT_EQ(a->object().activeSelf(), !c.merges) << "merged parts are hidden, refused ones stay";
    }

    // Two parts of one material share a sub-mesh, the second's indices after the first's vertices; a
    // part with fewer materials than sub-meshes gives only those that have one.
    Object* root = Scene::current().create("Stall");
    root->setPosition({10, 0, 0});
    part(*root, "Post", meshOf(4), {wood}, {1, 0, 0});
    part(*root, "Plank", meshOf(5), {wood});
    part(*root, "Sign", meshOf(3, 2), {stone});
    const auto merged = MergeMeshes::CombineMeshes(*root);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->vertexCount(), 12);
    ASSERT_EQ(merged->subMeshCount(), 2);
    EXPECT_EQ(merged->subMeshes[0], (std::vector<std::uint32_t>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(merged->subMeshes[1], (std::vector<std::uint32_t>{9, 10, 11}))
        << "the sign's second sub-mesh has no material";
    EXPECT_EQ(merged->positions[0], vec3(1, 0, 0)) << "parts keep their place relative to the merged object";
    auto* renderer = root->get<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->mesh, merged);
    EXPECT_EQ(renderer->sharedMaterials, (std::vector<std::shared_ptr<Material>>{wood, stone}));

    Object* lone = Scene::current().create("Lone");
    part(*lone, "Only", meshOf(3), {wood});
    EXPECT_EQ(MergeMeshes::CombineMeshes(*lone), nullptr) << "one mesh is nothing to merge";
}

TEST_F(WorldTest, ARendererSwitchHidesItsRenderersWithItsObject) {
    Object* lamp = Scene::current().create("Lamp");
    MeshRenderer* glow = part(*lamp, "Glow", meshOf(3), {Material::standard()});
    auto* sw = lamp->add<MeshRenderersInChildren>();
    sw->renderers = {glow};
    lamp->setActive(false);
    lamp->setActive(true);
    EXPECT_TRUE(glow->enabled());
    EXPECT_EQ(glow->object().layer(), 0);
    lamp->setActive(false);
    EXPECT_FALSE(glow->enabled());
    EXPECT_EQ(glow->object().layer(), MeshRenderersInChildren::hiddenLayer);
}

TEST_F(WorldTest, TheBlockyChunkColliderHasATopPerTileAndWallsWhereHeightsStep) {
    world->heightMap.fill(1);
    world->heightMap(503, 504) = 3; // one raised tile: walls toward its +x and +y neighbours and from the two below
    Object* holder = Scene::current().create("ChunkView");
    auto* chunk = holder->add<Chunk>();
    chunk->setChunkAndRefresh(500, 500, true);
    auto* merger = holder->add<ChunkMeshMerger>();
    merger->myChunk = chunk;
    merger->meshCollider = holder->add<MeshCollider>();
    merger->GenerateChunkCollider();
    EXPECT_EQ(merger->vertices.size(), (100u + 4u) * 4u);
    EXPECT_EQ(merger->triangles.size(), (100u + 4u) * 6u);
    EXPECT_TRUE(merger->meshCollider->mesh());
    EXPECT_EQ(merger->vertices[0], vec3(-1, 1, -1)) << "the first tile's corner, in the chunk's own frame";

    chunk->setChunkAndRefresh(-10, 0, true);
    merger->GenerateChunkCollider();
    EXPECT_EQ(merger->vertices.size(), (100u + 4u) * 4u) << "a chunk off the map is left as it was";
}

} // namespace
} // namespace fm::test
