#pragma once
// Effect: how a particle effect looks and moves, read from data/effects/*.json. A running
// ParticleSystem keeps its own copy, so the game may change its shape, rates or material at run time.
#include "engine/math/Vec.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

/// A real range; both ends included, drawn uniformly.
struct Range {
    float min = 0, max = 0;
};

enum class ShapeKind { Point, Sphere, Box, Cone, Mesh };

/// Where particles start and which way they leave, in the emitter's own space.
struct EmissionShape {
    ShapeKind kind = ShapeKind::Point;
    /// Sphere and cone radius.
    float radius = 0;
    /// Box size (full extents).
    vec3 box{1};
    /// Cone half-angle in degrees; particles leave along +y inside it.
    float angle = 25;
    /// Scales every shape (paint strokes, wider slams).
    vec3 scale{1};
    /// Start on the surface only (sphere shells, mesh faces) instead of inside.
    bool surface = false;
    /// Mesh shape: triangles as three corners each.
    std::vector<vec3> triangles{};
};

/// A colour at a point of a particle's life (0 born, 1 gone), alpha included.
struct ColourKey {
    float at = 0;
    vec4 colour{1};
};

enum class ParticleLook { Billboard, Stretched, Flat };

struct Effect {
    std::string address, name;
    /// The effect's number when the game names it by value (-1 for none).
    int id = -1;
    int maxParticles = 1000;
    Range lifetime{1, 1}, speed{0, 0}, size{0.2f, 0.2f};
    /// Start rotation and spin, degrees and degrees a second.
    Range rotation{0, 0}, spin{0, 0};
    /// Added to the shape's outward velocity, in world space.
    vec3 velocityMin{0}, velocityMax{0};
    float gravity = 0, drag = 0;
    /// Two ends of the start tint; each particle takes a random mix.
    vec4 tintA{1}, tintB{1};
    std::vector<ColourKey> colourOverLife;
    /// [life, factor] pairs, sorted by life.
    std::vector<vec2> sizeOverLife;
    EmissionShape shape;
    /// Particles a second while playing, and per unit the emitter moves (trails, tyre marks).
    float rate = 0, ratePerUnit = 0;
    bool playOnStart = false;
    std::string material = "puff";
    ParticleLook look = ParticleLook::Billboard;
    /// Stretched: extra length per unit of speed. Flat: length over width.
    float stretch = 0.05f, aspect = 1;
    /// Start rotation follows the emitter's heading (flat marks along the path).
    bool alignToEmitter = false;
    /// Particles meeting the ground plane at `groundHeight` bounce by `bounce` (0 removes them).
    bool collide = false;
    float groundHeight = 0, bounce = 0;
    /// An effect that fires one particle where each particle ends on the ground (rain rings), or empty.
    std::string landing;

    /// Reads an effect; data errors throw a Fault naming the address and the entry.
    static Effect parse(std::string_view text, std::string_view address);
};

/// The effects in data/effects, by name and by number.
class EffectLibrary {
public:
    static const Effect* find(std::string_view name);
    static const Effect* find(int id);
    static const std::vector<std::shared_ptr<const Effect>>& all();
};

} // namespace fm
