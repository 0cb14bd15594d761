/*
 * Takes the six planes of a view from its matrix and tests boxes against them. A box is refused
 * only when it lies wholly outside one plane, so some just past a corner of the view still pass.
 */
#include "engine/render/Frustum.h"

namespace fm {

Frustum::Frustum(const glm::mat4& m) {
    // glm stores columns, so after transposing t[i] is row i of the matrix.
    glm::mat4 t = glm::transpose(m);
    planes_[0] = t[3] + t[0];
    planes_[1] = t[3] - t[0];
    planes_[2] = t[3] + t[1];
    planes_[3] = t[3] - t[1];
    planes_[4] = t[3] + t[2];
    planes_[5] = t[3] - t[2];
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty()) return false;
    for (auto& p : planes_) {
        // The box corner farthest along the plane's normal decides.
        glm::vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                      p.z >= 0 ? box.max.z : box.min.z};
        // The planes are not normalised; only the sign is used, which their length does not
        // change.
        if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

} // namespace fm
