#pragma once
// TriangleMesh: shared triangle geometry that mesh colliders and navigation sources are baked from.
// Several users may hold one mesh; destroying it takes its shape out of every collider and source.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace fm {

class Mesh;
struct BakedTree;

class TriangleMesh : public Tracked {
public:
    TriangleMesh() = default;
    TriangleMesh(std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices)
        : positions(std::move(positions)), indices(std::move(indices)) {}

    std::vector<glm::vec3> positions;
    /// Three per triangle; indices past the positions are skipped when baked.
    std::vector<std::uint32_t> indices;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// The triangles of a drawn mesh (one sub-mesh, or all when -1). The copy counts as destroyed once the
    /// drawn mesh is, so colliders and navigation sources made from it go with it.
    static std::shared_ptr<TriangleMesh> of(const Mesh& mesh, int subMesh = -1);
    /// Removes the mesh from every collider and navigation source using it.
    void destroy() {
        markDestroyed();
        ++destructions();
    }
    /// Counts destroy() calls, so users of many meshes notice one going without scanning.
    static std::uint64_t& destructions() {
        static std::uint64_t count = 0;
        return count;
    }
    bool destroyed() const { return !alive() || (linked_ && !source_); }

    /// A flat rectangle in the xz plane centred on `center`, facing up; a handy floor.
    static std::shared_ptr<TriangleMesh> quad(glm::vec3 center, glm::vec2 size);
    /// An axis-aligned box, facing out.
    static std::shared_ptr<TriangleMesh> box(glm::vec3 center, glm::vec3 size);

    /// A collision tree being baked from this mesh on a worker (MeshCollider::setMesh starts it), taken
    /// by the first collider that builds its shape from the mesh at the scale it was baked for.
    mutable std::shared_ptr<BakedTree> bakedAhead;

private:
    RefBase source_;
    bool linked_ = false;
};

} // namespace fm
