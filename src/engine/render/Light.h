#pragma once
// Light: the sun (a directional light with a soft shadow map), the moon (directional, no shadow) or a small
// point light (lamps, fires) that lights vertices within its range. A directional light shines along its
// object's forward direction. Only the brightest sun casts the shadow; up to eight point lights count.
#include "engine/scene/Behaviour.h"

namespace fm {

enum class LightKind { Sun, Moon, Point };

class Light : public Behaviour {
public:
    LightKind kind = LightKind::Point;
    /// Linear colour; the sun's default is the look's warm afternoon light.
    glm::vec3 colour{0.80f, 0.68f, 0.48f};
    float intensity = 1;
    /// Point lights: the distance where the light has faded out.
    float range = 8;
    bool shadows = true;
    /// 0 no shadow .. 1 full shadow.
    float shadowStrength = 0.75f;
    FIELDS(kind, colour, intensity, range, shadows, shadowStrength)

    glm::vec3 direction() const { return object().forward(); }
    glm::vec3 radiance() const { return colour * intensity; }
    /// Every enabled light in the scene, in the order they were enabled.
    static const std::vector<Light*>& all();

    ~Light() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace fm
