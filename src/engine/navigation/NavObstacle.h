#pragma once
// Obstacles that navigation agents keep out of, carving the mesh under them.
#include "engine/scene/Behaviour.h"

namespace fm {

/// NavObstacle: a box or upright cylinder that agents keep out of. When carving, it cuts a hole in
/// the mesh (rebuilding the tiles under it) so that paths go round; switch carving off to open it.
class NavObstacle : public Behaviour {
public:
    bool box = false;
    glm::vec3 center{0};
    glm::vec3 size{1};
    float radius = 0.5f;
    float height = 2;
    bool carve = true;
    /// How far it must move before the hole is cut again.
    float moveThreshold = 0.1f;
    FIELDS(box, center, size, radius, height, carve, moveThreshold)

    void onEnable() override;
    void onDisable() override;

    // Kept by the navigation module: the volume last cut, to notice moves.
    bool carvedNow = false;
    glm::vec3 carvedMin{0}, carvedMax{0}, carvedAt{0};
    void bounds(glm::vec3& min, glm::vec3& max) const;
};

} // namespace fm
