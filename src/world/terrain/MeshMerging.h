#pragma once
// Small mesh helpers for authored objects that are built from many parts: merging every mesh under an
// object into one (one sub-mesh per material), merging a listed set of child meshes, a switch that shows
// and hides a list of renderers with its object, and a blocky collision mesh for a chunk made straight
// from the height grid. The chunk views merge their own tiles (Chunk) and use none of these.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fm {

class Chunk;
class Material;
class Mesh;
class MeshCollider;
class MeshRenderer;

/// Merging every mesh under an object into one mesh.
class MergeMeshes {
public:
    /// The most vertices one merged mesh may hold.
    static constexpr int maxVertices = 65535;

    /// Merges the meshes of `target` and its active children into one mesh on `target`, with one sub-mesh
    /// per material in the order the materials are first met; the merged children are hidden. None (and
    /// nothing changed) when fewer than two meshes are found or they hold more than `maxVertices`.
    static std::shared_ptr<Mesh> CombineMeshes(Object& target);

    /// The lists a merge fills: one mesh appended after another.
    struct Lists {
        std::vector<vec3> vertices, normals;
        std::vector<vec2> uv1s, uv2s;
        std::vector<vec4> colours;
        std::vector<std::shared_ptr<Material>> materials;
        /// Triangle indices per material, in the order of `materials`.
        std::vector<std::vector<std::uint32_t>> subMeshes;
    };
    /// Appends `mesh`, moved by `matrix`, to the lists; each of its sub-meshes that has triangles and a
    /// material goes to the list of that material.
    static void MergeMeshInto(const Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                              const mat4& matrix, Lists& into);
};

/// Merges the listed child meshes into one mesh on `finalFilter`, all triangles in one sub-mesh, and hides
/// the children.
class CombineChildMeshes : public Behaviour {
public:
    std::vector<Ref<MeshRenderer>> childrenToCombine;
    Ref<MeshRenderer> finalFilter;
    FIELDS(childrenToCombine, finalFilter)

    void combineChildren();
};

/// Shows its renderers while its object is active and hides them (on the hidden layer) while it is not.
class MeshRenderersInChildren : public Behaviour {
public:
    std::vector<Ref<MeshRenderer>> renderers;
    FIELDS(renderers)

    /// The layer that no camera draws.
    static constexpr int hiddenLayer = 31;

private:
    void onEnable() override;
    void onDisable() override;
};

/// A blocky collision mesh for one shown chunk: a square top per tile and a wall toward each higher or
/// lower neighbour in +x and +y.
class ChunkMeshMerger : public Behaviour {
public:
    static constexpr int tileSize = 2;
    Ref<Chunk> myChunk;
    Ref<MeshCollider> meshCollider;
    FIELDS(myChunk, meshCollider)

    std::vector<vec3> vertices;
    std::vector<std::uint32_t> triangles;
    std::vector<vec4> colors;

    /// Rebuilds the collider's mesh from the heights of the chunk `myChunk` shows (nothing off the map).
    void GenerateChunkCollider();

private:
    void addQuad(const vec3 (&corners)[4], vec4 colour);
    std::shared_ptr<Mesh> mesh_;
};

} // namespace fm
