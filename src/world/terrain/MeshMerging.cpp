/*
 * Builds single meshes out of many parts, by three separate routes. The material-aware merge
 * checks its limits first, then appends each mesh to shared lists in the target's space, hides the
 * children and gives the lists to the target's renderer. The listed-children merge briefly moves
 * its holder to the origin so that world matrices can serve as local ones. The chunk collider is
 * made from the height grid alone, one quad per tile top and one per step in height. A small
 * switch that shows and hides renderers stands beside them.
 */
#include "world/terrain/MeshMerging.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"

#include <algorithm>

namespace fm {
namespace {

// The turn a merge gives normals: the one whose forward and up are the matrix's third and second columns.
glm::mat3 normalTurn(const mat4& m) {
    // Rebuilding the axes from directions alone drops scale and translation, so unit normals stay
    // unit length. A matrix with a vanishing forward, or with up parallel to forward, gives no
    // usable basis, and its normals are left unturned.
    const vec3 forward(m[2]), up(m[1]);
    if (glm::length(forward) < 1e-5f) return glm::mat3(1);
    const vec3 f = glm::normalize(forward);
    const vec3 side = glm::cross(up, f);
    if (glm::length(side) < 1e-5f) return glm::mat3(1);
    const vec3 r = glm::normalize(side);
    return glm::mat3(r, glm::cross(f, r), f);
}

// Appends a mesh's own array, or fills its share when it has none while others do, so every array of the
// merged mesh stays one entry per vertex.
template <class T>
void appendOrFill(std::vector<T>& out, const std::vector<T>& in, std::size_t base, std::size_t count, T fill) {
    // An attribute that no mesh has had so far stays empty. Once one mesh brings it, the resize
    // pads the earlier vertices: after 4 vertices without colours, a mesh of 3 with colours gives
    // 4 fills and then its own 3, making 7.
    if (in.empty() && out.empty()) return;
    out.resize(base, fill);
    if (in.empty())
        out.insert(out.end(), count, fill);
    else
        out.insert(out.end(), in.begin(), in.end());
}

// Evens out a list whose last mesh brought an array of another length than its positions; an empty
// list stays empty, meaning the attribute is absent.
template <class T> void fillTo(std::vector<T>& out, std::size_t count, T fill) {
    if (!out.empty()) out.resize(count, fill);
}

} // namespace

void MergeMeshes::MergeMeshInto(const Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                                const mat4& matrix, Lists& into) {
    // `base` must be read before the positions are appended: it pads the other lists and shifts
    // this mesh's indices.
    const std::size_t base = into.vertices.size(), count = mesh.positions.size();
    for (const vec3& p : mesh.positions) into.vertices.push_back(vec3(matrix * vec4(p, 1)));
    const glm::mat3 turn = normalTurn(matrix);
    std::vector<vec3> turned;
    turned.reserve(mesh.normals.size());
    for (const vec3& n : mesh.normals) turned.push_back(turn * n);
    appendOrFill(into.normals, turned, base, count, vec3(0, 1, 0));
    appendOrFill(into.uv1s, mesh.uv0, base, count, vec2(0));
    appendOrFill(into.uv2s, mesh.uv1, base, count, vec2(0));
    appendOrFill(into.colours, mesh.colours, base, count, vec4(1));
    // Sub-meshes and materials pair up by index, so a sub-mesh beyond the last material loses its
    // triangles, though its vertices are still appended.
    for (std::size_t s = 0; s < mesh.subMeshes.size() && s < materials.size(); ++s) {
        if (mesh.subMeshes[s].empty()) continue;
        const auto found = std::find(into.materials.begin(), into.materials.end(), materials[s]);
        // Taken as an index before the push_back below, which may move the vector and invalidate
        // `found`. For a new material it equals the old size, which is just where the new entry
        // lands. Materials are matched by pointer, not by content.
        const std::size_t slot = static_cast<std::size_t>(found - into.materials.begin());
        if (found == into.materials.end()) {
            into.materials.push_back(materials[s]);
            into.subMeshes.emplace_back();
        }
        for (std::uint32_t index : mesh.subMeshes[s])
            into.subMeshes[slot].push_back(static_cast<std::uint32_t>(base) + index);
    }
}

std::shared_ptr<Mesh> MergeMeshes::CombineMeshes(Object& target) {
    std::vector<MeshRenderer*> found;
    target.getAllInChildren(found);
    std::vector<MeshRenderer*> withMesh;
    long long vertices = 0;
    for (MeshRenderer* renderer : found)
        if (renderer->mesh) {
            withMesh.push_back(renderer);
            vertices += renderer->mesh->vertexCount();
        }
    if (withMesh.empty()) {
        log::info("No meshes found in children. There's nothing to combine.");
        return nullptr;
    }
    if (withMesh.size() == 1) {
        log::info("Only 1 mesh found in children. There's nothing to combine.");
        return nullptr;
    }
    // All refusals come before the first change; exactly 65535 vertices still pass.
    if (vertices > maxVertices) {
        log::info("There are too many vertices to combine into 1 mesh ({}). The max. limit is {}", vertices,
                  maxVertices);
        return nullptr;
    }

    Lists lists;
    const mat4 toTarget = target.worldToLocal();
    for (MeshRenderer* renderer : withMesh) {
        // Keep the mesh alive while its renderer may be the target's own, about to be given the merge.
        const std::shared_ptr<Mesh> mesh = renderer->mesh;
        MergeMeshInto(*mesh, renderer->sharedMaterials, toTarget * renderer->object().localToWorld(), lists);
        // The target itself stays active, since it is to show the merged mesh.
        if (&renderer->object() != &target) renderer->object().setActive(false);
    }
    const std::size_t total = lists.vertices.size();
    fillTo(lists.normals, total, vec3(0, 1, 0));
    fillTo(lists.uv1s, total, vec2(0));
    fillTo(lists.uv2s, total, vec2(0));
    fillTo(lists.colours, total, vec4(1));

    auto merged = std::make_shared<Mesh>();
    merged->name = target.name + " merged";
    merged->positions = std::move(lists.vertices);
    merged->normals = std::move(lists.normals);
    merged->uv0 = std::move(lists.uv1s);
    merged->uv1 = std::move(lists.uv2s);
    merged->colours = std::move(lists.colours);
    merged->subMeshes = std::move(lists.subMeshes);
    merged->changed();

    MeshRenderer* renderer = target.get<MeshRenderer>();
    if (!renderer) renderer = target.add<MeshRenderer>();
    renderer->mesh = merged;
    renderer->sharedMaterials = std::move(lists.materials);
    if (auto* collider = target.get<MeshCollider>()) collider->setMesh(TriangleMesh::of(*merged));
    return merged;
}

void CombineChildMeshes::combineChildren() {
    if (!finalFilter) return;
    Object& holder = finalFilter->object();
    // With the holder unrotated at the world origin, the world matrix of a child beneath an
    // unscaled holder is also its matrix relative to the holder. The old local pose must go back
    // only after the loop has read those matrices.
    const vec3 keptPosition = holder.localPosition();
    const quat keptRotation = holder.localRotation();
    holder.setPositionAndRotation(vec3(0), kIdentity);
    // The entries carry raw mesh pointers; this list owns the meshes until the merge is done.
    std::vector<std::shared_ptr<Mesh>> kept;
    std::vector<MergeEntry> entries;
    for (const Ref<MeshRenderer>& child : childrenToCombine) {
        if (!child || !child->mesh) continue;
        kept.push_back(child->mesh);
        entries.push_back({child->mesh.get(), child->object().localToWorld(), -1});
        child->object().setActive(false);
    }
    auto merged = Mesh::merge(entries, true);
    const Object* root = &holder;
    while (root->parent()) root = root->parent();
    merged->name = root->name + " Combined Mesh";
    finalFilter->mesh = merged;
    holder.setLocalRotation(keptRotation);
    holder.setLocalPosition(keptPosition);
}

void MeshRenderersInChildren::onEnable() {
    for (const Ref<MeshRenderer>& renderer : renderers)
        if (renderer) {
            renderer->setEnabled(true);
            // Objects come back on layer 0, whatever layer they were on before.
            renderer->object().setLayer(0);
        }
}

void MeshRenderersInChildren::onDisable() {
    for (const Ref<MeshRenderer>& renderer : renderers)
        if (renderer) {
            renderer->setEnabled(false);
            renderer->object().setLayer(hiddenLayer);
        }
}

// Takes the corners in order around the quad. Each quad has four vertices of its own, so
// neighbouring quads share neither colours nor normals and the edges stay hard.
void ChunkMeshMerger::addQuad(const vec3 (&corners)[4], vec4 colour) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const vec3& c : corners) {
        vertices.push_back(c);
        colors.push_back(colour);
    }
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) triangles.push_back(base + i);
}

void ChunkMeshMerger::GenerateChunkCollider() {
    const WorldManager* world = WorldManager::instance();
    if (!world || !myChunk || !meshCollider) return;
    const int sx = myChunk->showingChunkX, sy = myChunk->showingChunkY;
    // Leaving here keeps the previous lists and collider as they were.
    if (!WorldManager::isChunkOrigin(sx, sy)) return;
    vertices.clear();
    triangles.clear();
    colors.clear();
    constexpr int last = WorldManager::mapSize - 1;
    const vec4 topColour(1, 0, 0, 1), xSideColour(0, 1, 0, 1), ySideColour(1, 0.92156863f, 0.015686275f, 1);
    for (int x = sx; x < sx + WorldManager::chunkSize; ++x)
        for (int y = sy; y < sy + WorldManager::chunkSize; ++y) {
            const float h = static_cast<float>(world->heightMap(x, y));
            // Positions in x and z are relative to the chunk's first tile, whose centre is 0: that
            // tile spans -1 to 1 and the next 1 to 3. Heights go in unshifted.
            const vec3 p(static_cast<float>(tileSize * (x - sx) - 1), h, static_cast<float>(tileSize * (y - sy) - 1));
            addQuad({p, p + vec3(2, 0, 0), p + vec3(2, 0, 2), p + vec3(0, 0, 2)}, topColour);
            // Looking only toward +x and +y builds each step once; the walls on the chunk's low
            // borders belong to the chunks before it. The test against `last` keeps the neighbour
            // lookup on the map.
            if (x < last) {
                // The sign of `d` also turns the wall to face the lower tile. Height 3 beside 1
                // gives d = 2 and a wall from 3 down to 1 facing +x; height 1 beside 3 gives d =
                // -2, and the same corners run up to 3 and face -x.
                const float d = h - static_cast<float>(world->heightMap(x + 1, y));
                if (d != 0)
                    addQuad(
                        {{p.x + 2, h, p.z + 2}, {p.x + 2, h, p.z}, {p.x + 2, h - d, p.z}, {p.x + 2, h - d, p.z + 2}},
                        xSideColour);
            }
            if (y < last) {
                const float d = h - static_cast<float>(world->heightMap(x, y + 1));
                if (d != 0)
                    addQuad(
                        {{p.x, h, p.z + 2}, {p.x + 2, h, p.z + 2}, {p.x + 2, h - d, p.z + 2}, {p.x, h - d, p.z + 2}},
                        ySideColour);
            }
        }
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    mesh_->name = "chunk collider";
    mesh_->positions = vertices;
    mesh_->colours = colors;
    mesh_->normals.clear();
    mesh_->subMeshes = {triangles};
    mesh_->recomputeNormals();
    mesh_->changed();
    meshCollider->setMesh(TriangleMesh::of(*mesh_));
}

REGISTER_BEHAVIOUR(CombineChildMeshes)
REGISTER_BEHAVIOUR(MeshRenderersInChildren)
REGISTER_BEHAVIOUR(ChunkMeshMerger)

} // namespace fm
