#pragma once
// Renderer-internal: the geometry the shape builder stands on: a fixed jitter hash, a subdivided
// icosahedron for blobs, and ear clipping for extruded outlines.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace fm::shape {

/// -1..1 from a number, the same on every machine for ever (rocks keep their shape).
float hashUnit(std::uint32_t x);

struct Sphere {
    std::vector<glm::vec3> points;
    std::vector<std::array<int, 3>> faces;
};
/// A unit icosahedron subdivided `detail` times (0..3), points on the sphere.
Sphere icosphere(int detail);

float cross2(glm::vec2 a, glm::vec2 b);
/// Triangles (index triples) of a simple polygon in either winding, returned counter-clockwise.
std::vector<std::array<int, 3>> triangulate(std::vector<glm::vec2> polygon);

} // namespace fm::shape
