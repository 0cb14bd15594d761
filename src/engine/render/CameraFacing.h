#pragma once
// CameraFacing: the base of things rebuilt for each camera that draws them, because they turn to face it:
// line renderers (ribbons that keep their width toward the eye) and world sprites. Each builds its quads in
// world space into its own small mesh, drawn in the transparent stage with its material.
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace fm {

class Material;
class Texture;

class CameraFacing : public Behaviour {
public:
    /// Drawn unlit and blended, from both sides; null uses a plain one (with a sprite's texture).
    std::shared_ptr<Material> material;

    /// Rebuilds the quads for an eye at `eye` whose picture's up and right are given.
    virtual void build(glm::vec3 eye, glm::vec3 up, glm::vec3 right, Mesh& out) = 0;
    Mesh& geometry() { return *geometry_; }
    std::shared_ptr<Material> drawnMaterial();
    static const std::vector<CameraFacing*>& all();

    CameraFacing();
    CameraFacing(const CameraFacing& other);
    ~CameraFacing() override;
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<Mesh> geometry_;
    std::shared_ptr<Material> ownMaterial_;
};

/// LineRenderer: a ribbon through points (world space, or the object's space), tapering from startWidth to
/// endWidth, facing the camera. Fishing lines, paths in the editor, kite strings.
class LineRenderer : public CameraFacing {
public:
    std::vector<glm::vec3> points;
    bool worldSpace = true;
    bool loop = false;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    /// Linear colours at the two ends, blended along the line.
    glm::vec4 startColour{1};
    glm::vec4 endColour{1};
    FIELDS(points, worldSpace, loop, startWidth, endWidth, startColour, endColour)

    void build(glm::vec3 eye, glm::vec3 up, glm::vec3 right, Mesh& out) override;
};

/// WorldSprite: a picture standing in the world, always facing the camera (markers, speech icons).
class WorldSprite : public CameraFacing {
public:
    std::shared_ptr<Texture> texture;
    /// World units; the pivot (0..1) is the point of the picture placed at the object.
    glm::vec2 size{1};
    glm::vec2 pivot{0.5f, 0};
    glm::vec4 colour{1};
    /// Part of the texture shown: x, y, width, height in 0..1.
    glm::vec4 uvRect{0, 0, 1, 1};
    /// Turn only round the vertical axis (stays upright) instead of facing fully.
    bool upright = false;
    FIELDS(size, pivot, colour, uvRect, upright)

    void build(glm::vec3 eye, glm::vec3 up, glm::vec3 right, Mesh& out) override;
};

} // namespace fm
