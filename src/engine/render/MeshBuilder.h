#pragma once
// MeshBuilder: builds the chunky, vertex-coloured shapes the whole look is made of. Every shape is flat
// shaded (faceted) unless asked otherwise, coloured by a bottom-to-top gradient, and placed by a matrix.
//   bevelBox  a box whose edges and corners are cut off (cliffs, houses, crates, path stones)
//   lathe     a profile of (radius, height) turned round the y axis (trunks, pots, hats, posts)
//   blob      a jittered, faceted ball (leaf crowns, bushes, rocks)
//   extrude   a flat outline pushed along an axis (roofs, fences, leaves, signs)
// Sway (0..1) lets wind move the vertices, more toward the top of the shape.
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace fm {

struct ShapeStyle {
    glm::vec4 bottom{1};
    glm::vec4 top{1};
    float sway = 0;
    /// Which model part (bone) the vertices follow.
    int bone = 0;
    /// Smooth normals instead of facets (lathe only).
    bool smooth = false;
};

class MeshBuilder {
public:
    void bevelBox(const glm::mat4& at, glm::vec3 size, float bevel, const ShapeStyle& style);
    void lathe(const glm::mat4& at, const std::vector<glm::vec2>& profile, int segments, const ShapeStyle& style);
    void blob(const glm::mat4& at, glm::vec3 size, int detail, float jitter, std::uint32_t seed,
              const ShapeStyle& style);
    /// `outline` lies in the plane across `axis` (0 x, 1 y, 2 z) as (z, y), (x, z) or (x, y), centred on
    /// the plane; the shape is `depth` thick. Either winding and concave outlines are fine.
    void extrude(const glm::mat4& at, const std::vector<glm::vec2>& outline, float depth, int axis,
                 const ShapeStyle& style);
    /// A flat polygon (convex, in order); one face with its own normal.
    void polygon(const std::vector<glm::vec3>& points, const ShapeStyle& style, float yMin, float yMax);

    /// Adds the mirror image across x = 0 of every vertex added since `fromVertex`.
    void mirrorX(std::size_t fromVertex);
    std::size_t vertexCount() const { return mesh_->positions.size(); }
    /// The finished mesh (one sub-mesh); the builder starts empty again.
    std::shared_ptr<Mesh> finish(std::string name);
    /// Square edges: boxes are built without their bevels, for the far look of a model.
    void setSquareEdges(bool square) { squareEdges_ = square; }
    /// The widest bevel cut since the last finish (0 for none).
    float widestBevel() const { return widestBevel_; }

private:
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const ShapeStyle& style, float yMin, float yMax,
                  glm::vec3 outward);
    void vertex(glm::vec3 p, glm::vec3 n, const ShapeStyle& style, float yMin, float yMax);
    std::shared_ptr<Mesh> mesh_ = newMesh();
    bool squareEdges_ = false;
    float widestBevel_ = 0;
    static std::shared_ptr<Mesh> newMesh();
};

} // namespace fm
