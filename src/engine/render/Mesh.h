#pragma once
// Mesh: triangles with positions, normals, two UV sets, colours and optional bone weights, split into
// sub-meshes that each take one material of a renderer. Indices are 32-bit, so merged chunks have no
// vertex limit. Meshes are shared (std::shared_ptr) between renderers and drawn instanced; after destroy()
// every renderer skips it and Refs to it read as empty. Change the arrays, then call changed().
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fm {

/// An axis-aligned box; empty until something is added.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};
    bool empty() const { return min.x > max.x; }
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return empty() ? glm::vec3(0) : max - min; }
    void add(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void add(const Bounds& b) {
        if (!b.empty()) add(b.min), add(b.max);
    }
    /// The box around this one after a transform.
    Bounds transformed(const glm::mat4& m) const;
};

class Mesh;

/// One piece of a merge: which mesh, where it goes, and which of its sub-meshes (-1: all).
struct MergeEntry {
    const Mesh* mesh = nullptr;
    glm::mat4 matrix{1};
    int subMesh = -1;
};

class Mesh : public Tracked {
public:
    Mesh() = default;
    ~Mesh() override;
    /// Counts meshes gone, so users of the triangles of many meshes notice one going without scanning.
    /// Meshes go on loading workers too: a count read here shows every one gone before it as gone.
    static std::uint64_t destroyedCount();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<glm::vec3> positions;
    /// Empty, or one per position.
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv0;
    std::vector<glm::vec2> uv1;
    /// Linear RGBA; a missing array draws white. Alpha below 1 lets wind sway the vertex (1 - alpha).
    std::vector<glm::vec4> colours;
    /// Up to four bones per vertex for skinned renderers; empty for static meshes.
    std::vector<glm::u8vec4> boneIndices;
    std::vector<glm::vec4> boneWeights;
    /// Triangle lists, one per sub-mesh.
    std::vector<std::vector<std::uint32_t>> subMeshes;
    /// The same shape without its finest cuts (a model's bevels), with as many sub-meshes; drawn in its
    /// place where `simplerDetail`, the largest cut it leaves out, would cover less than a pixel. Copies
    /// do not keep it, as they are made to be changed.
    std::shared_ptr<Mesh> simpler;
    float simplerDetail = 0;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    std::size_t triangleCount() const;
    std::size_t triangleCount(int subMesh) const;
    const Bounds& bounds() const { return bounds_; }

    /// Checks the arrays agree, recomputes the bounds and marks the GPU copy stale. Throws a Fault naming the
    /// mesh when an index or array length is wrong.
    void changed();
    /// A new mesh with the same data (not shared with this one).
    std::shared_ptr<Mesh> copy() const;
    /// Adds `delta` to every coordinate of UV set 0 or 1.
    void shiftUvs(glm::vec2 delta, int set = 0);
    /// Smooth normals from the triangles (vertices that are split keep their hard edges).
    void recomputeNormals();
    /// Frees the GPU copy; renderers holding it draw nothing from now on.
    void destroy();

    /// Merges many meshes into one. Joined: all triangles in one sub-mesh. Kept apart: each entry (or each of
    /// its sub-meshes, when it names none) becomes a sub-mesh of its own, in order.
    static std::shared_ptr<Mesh> merge(std::span<const MergeEntry> entries, bool joined);

    /// Renderer-internal: binds the vertex array, uploading first when stale. False when there is nothing to draw.
    bool bind(unsigned instanceBuffer);
    /// Renderer-internal: first index and count of a sub-mesh in the shared index buffer.
    std::pair<std::size_t, std::size_t> range(int subMesh) const;

private:
    void upload(unsigned instanceBuffer);
    void freeGpu();

    Bounds bounds_;
    std::vector<std::size_t> offsets_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned generation_ = 0;
    bool dirty_ = true;
};

} // namespace fm
