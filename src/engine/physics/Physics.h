#pragma once
// Physics: the queries every system asks of the world, and its settings. Queries first bring the
// world up to date with transforms changed this frame. Casts ignore colliders they start inside.
// Masks are bits of layers (see Layers); triggers are seen unless the query says otherwise.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <limits>
#include <vector>

namespace fm {

class Collider;
class Rigidbody;
class Object;

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    /// The body the collider belongs to, if any.
    Rigidbody* rigidbody = nullptr;
    /// The collider's object.
    Object* object = nullptr;
    /// The first behaviour of type T on the collider's object or its parents.
    template <class T> T* owner() const;
};

enum class Triggers { Hit, Ignore };

/// Says whether a query has any use for a collider.
using ColliderFilter = std::function<bool(const Collider&)>;

class Physics {
public:
    static constexpr float infinity = std::numeric_limits<float>::infinity();

    /// Nearest hit along the ray. A zero direction hits nothing; the direction need not be unit.
    static bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = infinity,
                        unsigned mask = ~0u, Triggers triggers = Triggers::Hit);
    static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = infinity, unsigned mask = ~0u,
                        Triggers triggers = Triggers::Hit);
    /// Every hit along the ray, nearest first, one per collider.
    static std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = infinity,
                                              unsigned mask = ~0u, Triggers triggers = Triggers::Hit);
    static bool linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, unsigned mask = ~0u,
                         Triggers triggers = Triggers::Hit);
    static bool linecast(glm::vec3 from, glm::vec3 to, unsigned mask = ~0u, Triggers triggers = Triggers::Hit);
    /// A sphere swept along the ray; colliders it starts in are ignored.
    static bool sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                           float maxDistance = infinity, unsigned mask = ~0u, Triggers triggers = Triggers::Hit);

    /// Is anything within the sphere?
    static bool checkSphere(glm::vec3 center, float radius, unsigned mask = ~0u, Triggers triggers = Triggers::Hit);
    /// Colliders touching the sphere, once each, in creation order.
    static std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, unsigned mask = ~0u,
                                                Triggers triggers = Triggers::Hit);
    /// As above, leaving out the still colliders (the ground, placed objects) that `worth` turns down,
    /// which are then never tested: for a query that has no use for most of what stands about.
    static std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, unsigned mask, Triggers triggers,
                                                const ColliderFilter& worth);
    /// Colliders touching the box of half extents `halfExtents`, turned by `rotation`.
    static std::vector<Collider*> overlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = {1, 0, 0, 0},
                                             unsigned mask = ~0u, Triggers triggers = Triggers::Hit);

    static glm::vec3 gravity();
    static void setGravity(glm::vec3 g);
    /// Brings colliders and bodies up to date with their objects' transforms now.
    static void syncTransforms();
};

} // namespace fm

#include "engine/physics/Collider.h"

template <class T> T* fm::RaycastHit::owner() const { return object ? object->getInParents<T>() : nullptr; }
