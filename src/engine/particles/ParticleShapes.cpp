// Where a new particle starts and which way it leaves, for each emission shape, in the emitter's
// own space (before the shape's scale and the emitter's pose).
#include "engine/math/Maths.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
/// A uniform direction from two unit draws.
vec3 sphereDirection(float u, float v) {
    float z = 2 * u - 1, a = 2 * math::kPi * v, r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
} // namespace

void ParticleSystem::shapePoint(vec3& where, vec3& direction) {
    const EmissionShape& s = effect_.shape;
    switch (s.kind) {
    case ShapeKind::Point: {
        float u = draw(Range{0, 1}), v = draw(Range{0, 1});
        where = vec3(0);
        direction = sphereDirection(u, v);
        return;
    }
    case ShapeKind::Sphere: {
        float u = draw(Range{0, 1}), v = draw(Range{0, 1}), w = draw(Range{0, 1});
        direction = sphereDirection(u, v);
        where = direction * s.radius * (s.surface ? 1.0f : std::cbrt(w));
        return;
    }
    case ShapeKind::Box: {
        where = draw(-s.box * 0.5f, s.box * 0.5f);
        direction = kUp;
        return;
    }
    case ShapeKind::Cone: {
        // Leaves along +y within the half-angle, from a disc of the radius.
        float a = draw(Range{0, 2 * math::kPi}), r = std::sqrt(draw(Range{0, 1}));
        float tilt = std::tan(s.angle * math::kDeg2Rad);
        vec2 disc{std::cos(a) * r, std::sin(a) * r};
        where = vec3(disc.x * s.radius, 0, disc.y * s.radius);
        direction = math::normalized(vec3(disc.x * tilt, 1, disc.y * tilt));
        return;
    }
    case ShapeKind::Mesh: {
        // A triangle picked by area, then a uniform point on it; particles leave along its normal.
        const auto& t = s.triangles;
        if (meshAreas_.empty() || meshAreas_.back() <= 0) {
            where = vec3(0), direction = kUp;
            return;
        }
        float pick = draw(Range{0, meshAreas_.back()});
        std::size_t i = std::lower_bound(meshAreas_.begin(), meshAreas_.end(), pick) - meshAreas_.begin();
        i = std::min(i, meshAreas_.size() - 1);
        float u = draw(Range{0, 1}), v = draw(Range{0, 1});
        if (u + v > 1) u = 1 - u, v = 1 - v;
        vec3 a = t[i * 3], b = t[i * 3 + 1], c = t[i * 3 + 2];
        where = a + (b - a) * u + (c - a) * v;
        direction = math::normalized(glm::cross(b - a, c - a));
        if (math::isZero(direction)) direction = kUp;
        return;
    }
    }
}

} // namespace fm
