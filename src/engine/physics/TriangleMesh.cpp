/*
 * Makes triangle geometry from a drawn mesh or from simple measurements, as flat lists of
 * positions and indices. Copies of a drawn mesh also track their source, whereas quads and boxes
 * stand alone.
 */
#include "engine/physics/TriangleMesh.h"

#include "engine/render/Mesh.h"

namespace fm {

std::shared_ptr<TriangleMesh> TriangleMesh::of(const Mesh& mesh, int subMesh) {
    auto out = std::make_shared<TriangleMesh>();
    out->positions = mesh.positions;
    // Indices keep their values because all positions were copied, even for one sub-mesh. A
    // sub-mesh number out of range gives no triangles.
    for (int i = 0; i < mesh.subMeshCount(); ++i)
        if (subMesh < 0 || subMesh == i)
            out->indices.insert(out->indices.end(), mesh.subMeshes[i].begin(), mesh.subMeshes[i].end());
    out->source_.reset(const_cast<Mesh*>(&mesh));
    // Tells a copy whose source has gone from a mesh that never had one, as source_ is empty in
    // both.
    out->linked_ = true;
    return out;
}

std::shared_ptr<TriangleMesh> TriangleMesh::quad(glm::vec3 c, glm::vec2 size) {
    glm::vec3 h(size.x / 2, 0, size.y / 2);
    return std::make_shared<TriangleMesh>(
        std::vector<glm::vec3>{c + glm::vec3(-h.x, 0, -h.z), c + glm::vec3(-h.x, 0, h.z), c + glm::vec3(h.x, 0, h.z),
                               c + glm::vec3(h.x, 0, -h.z)},
        std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
}

std::shared_ptr<TriangleMesh> TriangleMesh::box(glm::vec3 c, glm::vec3 size) {
    glm::vec3 h = size / 2.0f;
    std::vector<glm::vec3> p;
    // Bits 0, 1 and 2 of the corner number pick the positive x, y and z side, so corner 5 is (+x,
    // -y, +z).
    for (int i = 0; i < 8; ++i) p.push_back(c + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Each face as two triangles, wound counter-clockwise seen from outside.
    std::vector<std::uint32_t> idx = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4,
                                      2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    return std::make_shared<TriangleMesh>(std::move(p), std::move(idx));
}

} // namespace fm
