#pragma once
// Frustum: the six planes of a view, for culling boxes that cannot be seen.
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace fm {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool intersects(const Bounds& box) const;

private:
    glm::vec4 planes_[6];
};

} // namespace fm
