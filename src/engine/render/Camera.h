#pragma once
// Camera: a view of the scene. It draws every frame to the screen, or, with a target, into an off-screen
// picture (every frame, or only when render() is called). Seen through it, facing +z with y up, +x is on
// the right: the projection mirrors the engine's left-handed world into GL's right-handed one. Screen
// coordinates are pixels from the bottom-left corner; viewport coordinates run 0..1.
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace fm {

class RenderTarget;

/// A half-line from a point along a unit direction.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 50;
    float nearClip = 0.3f;
    float farClip = 600;
    /// Bit per layer drawn.
    std::uint32_t cullingMask = 0xffffffffu;
    /// Cameras draw in rising depth; the screen camera with the lowest depth is the main one.
    int depth = 0;
    /// Clear to the procedural sky, or to clearColour (linear).
    bool clearToSky = true;
    glm::vec4 clearColour{0, 0, 0, 0};
    /// Grading, vignette and depth of field; off for icons and previews that want plain pictures.
    bool postEffects = true;
    /// With a target: draw only when render() is called.
    bool onDemand = false;
    /// Its own blur of the far distance, in pixels, in place of the scene's depth of field (which
    /// needs postEffects); below 0 it follows the scene. A lens that is sharp at 0 and soft far off.
    float farBlur = -1;
    /// Light what it sees with its own key light from over the viewer's shoulder and an even fill, with no
    /// shadows or fog, whatever the hour or weather: for previews and portraits that must always read well.
    bool studioLight = false;
    std::shared_ptr<RenderTarget> target;
    FIELDS(fieldOfView, nearClip, farClip, cullingMask, depth, clearToSky, clearColour, postEffects, onDemand,
           studioLight)

    /// The enabled screen camera with the lowest depth, or null.
    static Camera* main();
    static const std::vector<Camera*>& all();

    glm::ivec2 pixelSize() const;
    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    /// Pixels from the bottom-left, z the distance in front of the camera (negative behind it).
    glm::vec3 worldToScreen(glm::vec3 world) const;
    glm::vec3 worldToViewport(glm::vec3 world) const;
    glm::vec3 screenToWorld(glm::vec3 screen) const;
    Ray screenToRay(glm::vec2 screen) const;
    Ray viewportToRay(glm::vec2 viewport) const;
    /// True when a world box is at least partly inside the view.
    bool sees(const Bounds& world) const;

    /// Draws now, into the target (or the screen picture when it has none).
    void render();

    ~Camera() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace fm
