#pragma once
// Conversions between the engine's GLM values and the simulation's own. This header includes no
// library itself: engine .cpp files include it after the simulation headers.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fm::bt {

inline btVector3 vec(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion quat(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat quat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform transform(glm::vec3 p, glm::quat q) { return btTransform(quat(q), vec(p)); }
inline glm::vec3 position(const btTransform& t) { return vec(t.getOrigin()); }
inline glm::quat rotation(const btTransform& t) { return quat(t.getRotation()); }

} // namespace fm::bt
