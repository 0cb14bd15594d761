#pragma once
// Vector types: GLM's, by their short names. Y is up, +z is forward and yaw 90 turns +z to +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fm {
using glm::ivec2;
using glm::ivec3;
using glm::mat3;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kRight{1, 0, 0};
inline const quat kIdentity{1, 0, 0, 0};
} // namespace fm
