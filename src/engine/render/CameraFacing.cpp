/*
 * Builds meshes for lines and sprites that turn towards the viewer. Each build() empties the mesh
 * it is given, works out corners in world space from the eye position, adds them as quads and
 * calls changed(), even when nothing was added. The result holds for that one eye position, so
 * another view needs another build. drawnMaterial() picks the material apart from the geometry.
 */
#include "engine/render/CameraFacing.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {
namespace {

// Corners must go round the edge in order, since the triangles are 0 1 2 and 0 2 3. Needs
// subMeshes[0] to exist, which clear() sees to.
void addQuad(Mesh& m, const glm::vec3 (&corner)[4], const glm::vec4 (&colour)[4], const glm::vec2 (&uv)[4]) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corner[i]);
        m.colours.push_back({glm::vec3(colour[i]), 1});
        m.uv0.push_back(uv[i]);
        // Alpha travels in uv1.x while the vertex colour's own alpha is 1; an alpha of 0 is stored
        // as 0.001.
        m.uv1.push_back({std::max(colour[i].w, 1e-3f), 0});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.subMeshes[0].push_back(base + i);
}

void clear(Mesh& m) {
    m.positions.clear();
    m.colours.clear();
    m.uv0.clear();
    m.uv1.clear();
    m.normals.clear();
    m.subMeshes.assign(1, {});
}
} // namespace

CameraFacing::CameraFacing() : geometry_(std::make_shared<Mesh>()) {}
// A copy gets a mesh of its own, or building one would overwrite the other's shape. The given
// material stays shared.
CameraFacing::CameraFacing(const CameraFacing& other)
    : Behaviour(other), material(other.material), geometry_(std::make_shared<Mesh>()) {}
CameraFacing::~CameraFacing() { EnabledList<CameraFacing>::remove(this); }
const std::vector<CameraFacing*>& CameraFacing::all() { return EnabledList<CameraFacing>::all(); }
void CameraFacing::onEnable() { EnabledList<CameraFacing>::add(this); }
void CameraFacing::onDisable() { EnabledList<CameraFacing>::remove(this); }

std::shared_ptr<Material> CameraFacing::drawnMaterial() {
    // One material shared by all that have neither a material nor a texture, so a change to it
    // would show on every one of them.
    static std::shared_ptr<Material> plain = [] {
        auto m = std::make_shared<Material>(ShaderKind::Sprite, "sprite");
        m->doubleSided = true;
        return m;
    }();
    if (material) return material;
    if (auto* sprite = dynamic_cast<WorldSprite*>(this); sprite && sprite->texture) {
        // A sprite's own picture needs a material of its own; made once per texture.
        if (!ownMaterial_ || ownMaterial_->mainTexture() != sprite->texture) {
            ownMaterial_ = std::make_shared<Material>(*plain);
            ownMaterial_->setMainTexture(sprite->texture);
        }
        return ownMaterial_;
    }
    return plain;
}

void LineRenderer::build(glm::vec3 eye, glm::vec3, glm::vec3, Mesh& out) {
    clear(out);
    std::vector<glm::vec3> p;
    for (auto& q : points) p.push_back(worldSpace ? q : object().transformPoint(q));
    // Closing needs three points; with two it would only run back over the same segment.
    if (loop && p.size() > 2) p.push_back(p.front());
    if (p.size() < 2) return out.changed();
    float total = 0;
    std::vector<float> along{0};
    // Distance covered at each point, so width and colour change by length, not by point count:
    // segments of 3 and 4 give 0, 3, 7, and the middle point sits at 3/7.
    for (std::size_t i = 1; i < p.size(); ++i) along.push_back(total += glm::distance(p[i - 1], p[i]));
    auto sideAt = [&](std::size_t i) {
        // Uses the neighbours on both sides (one at the ends), so two segments meeting at a point
        // share the same edge there and leave no gap.
        glm::vec3 dir = p[std::min(i + 1, p.size() - 1)] - p[i > 0 ? i - 1 : 0];
        glm::vec3 side = glm::cross(dir, eye - p[i]);
        float len = glm::length(side);
        // The cross product vanishes when points coincide or the line runs straight at the eye;
        // world up stands in.
        return len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
    };
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        float t0 = total > 0 ? along[i] / total : 0, t1 = total > 0 ? along[i + 1] / total : 1;
        // Halved because the side is both added and subtracted: width 2 reaches 1 each way.
        float w0 = glm::mix(startWidth, endWidth, t0) * 0.5f, w1 = glm::mix(startWidth, endWidth, t1) * 0.5f;
        glm::vec3 s0 = sideAt(i) * w0, s1 = sideAt(i + 1) * w1;
        glm::vec4 c0 = glm::mix(startColour, endColour, t0), c1 = glm::mix(startColour, endColour, t1);
        addQuad(out, {p[i] - s0, p[i] + s0, p[i + 1] + s1, p[i + 1] - s1}, {c0, c0, c1, c1},
                {glm::vec2(t0, 0), glm::vec2(t0, 1), glm::vec2(t1, 1), glm::vec2(t1, 0)});
    }
    out.changed();
}

void WorldSprite::build(glm::vec3 eye, glm::vec3 up, glm::vec3 right, Mesh& out) {
    clear(out);
    glm::vec3 at = object().position();
    if (upright) {
        glm::vec3 toEye = eye - at;
        // Without the height difference the sprite turns only about the vertical axis. From
        // straight above or below nothing is left to normalise, hence the fixed x axis.
        toEye.y = 0;
        float len = glm::length(toEye);
        up = {0, 1, 0};
        right = len > 1e-6f ? glm::cross(up, toEye / len) : glm::vec3(1, 0, 0);
    }
    glm::vec2 s = size * glm::vec2(object().lossyScale());
    glm::vec3 r = right * s.x, u = up * s.y;
    // The pivot is a fraction of the size from the lower corner: (0.5, 0) puts the middle of the
    // bottom edge at the object's position.
    glm::vec3 origin = at - r * pivot.x - u * pivot.y;
    // uvRect holds a corner and a size: x 0.25 with z 0.5 covers u from 0.25 to 0.75.
    float u0 = uvRect.x, v0 = uvRect.y, u1 = uvRect.x + uvRect.z, v1 = uvRect.y + uvRect.w;
    // Pictures are stored top row first: v grows downward in the texture.
    addQuad(out, {origin, origin + r, origin + r + u, origin + u}, {colour, colour, colour, colour},
            {glm::vec2(u0, v1), glm::vec2(u1, v1), glm::vec2(u1, v0), glm::vec2(u0, v0)});
    out.changed();
}

REGISTER_BEHAVIOUR(LineRenderer)
REGISTER_BEHAVIOUR(WorldSprite)

} // namespace fm
