// Choosing what a camera draws: renderers on its layers, inside its view, not hidden by a detail group;
// and the lights that shine on the picture.
#include "engine/render/Camera.h"
#include "engine/render/CameraFacing.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace fm {
namespace {
// Layer 3 passes a mask of 8, since bit 3 is the one tested. The & 31 keeps the shift inside the
// mask's 32 bits, where a wider one would be undefined; layer 35 therefore reads as layer 3.
bool onLayers(const Object& o, std::uint32_t mask) { return (mask >> (o.layer() & 31)) & 1u; }
} // namespace

// Leaves its answer in the renderers' detailHidden flags, which collectItems reads. The flags hold
// one camera's answer at a time, so run this before collecting for each camera.
void applyDetailGroups(const Camera& camera) {
    for (auto* g : DetailGroup::all())
        if (g->isActiveAndEnabled()) g->apply(camera);
}

// The caller must have checked renderer.mesh, which is used here without a test. Skinned renderers
// keep the full mesh at every distance.
Mesh& meshSeenBy(const Camera& camera, const MeshRenderer& renderer, const Bounds& box) {
    Mesh& mesh = *renderer.mesh;
    if (!mesh.simpler || renderer.skinned()) return mesh;
    // The detail, at the renderer's scale and the box's nearest reach, against one pixel there.
    const glm::vec3 scale = glm::abs(renderer.object().lossyScale());
    const float detail = mesh.simplerDetail * std::max({scale.x, scale.y, scale.z});
    // Half the box's diagonal is taken off the distance to its centre, so this goes negative once
    // the eye is within that radius; nearClip then stands in for it below.
    const float reach = glm::distance(camera.object().position(), box.centre()) - glm::length(box.size()) * 0.5f;
    const float pixels = static_cast<float>(camera.pixelSize().y);
    const float across = 2 * std::max(reach, camera.nearClip) * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // Compares by multiplying rather than dividing by the pixel count. With a detail of 0.02, 1080
    // pixels and a 60 degree view, 0.02 * 1080 = 21.6. At reach 40 the view is about 46.2 high, so
    // the simpler mesh is used; at reach 15 it is about 17.3 and the full mesh stays.
    return detail * pixels < across ? *mesh.simpler : mesh;
}

void collectItems(const Camera& camera, std::vector<DrawItem>& opaque, std::vector<DrawItem>& blended) {
    Frustum frustum(camera.viewProjection());
    glm::vec3 eye = camera.object().position();
    auto& stats = Renderer::counters();
    for (auto* r : MeshRenderer::all()) {
        ++stats.renderersConsidered;
        // The flag and mesh tests come first because worldBounds and the mesh choice further down
        // need a mesh that is there.
        if (!r->isActiveAndEnabled() || r->detailHidden || !r->mesh || !r->mesh->alive()) continue;
        if (!onLayers(r->object(), camera.cullingMask)) continue;
        // Skinned parts move beyond their rest box; give them room rather than pop out at the edges.
        Bounds box = r->worldBounds();
        if (r->skinned()) {
            // Half the size is added on both sides, so a 1 x 2 x 1 box is tested as 2 x 4 x 2.
            glm::vec3 pad = box.size() * 0.5f;
            box.min -= pad, box.max += pad;
        }
        if (!frustum.intersects(box)) continue;
        ++stats.renderersDrawn;
        const glm::mat4& m = r->object().localToWorld();
        float distance = glm::distance(eye, box.centre());
        Mesh& mesh = meshSeenBy(camera, *r, box);
        // Counts the sub-meshes of the mesh that was chosen, which may be the simpler one. Each
        // becomes its own item, so one renderer can land in both lists.
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            Material* mat = r->materialFor(s);
            DrawItem item{&mesh, s, mat, m, r->skinned() ? static_cast<SkinnedMeshRenderer*>(r) : nullptr, distance};
            (mat->blended() ? blended : opaque).push_back(item);
        }
    }
}

void collectCameraFacing(const Camera& camera, std::vector<DrawItem>& blended) {
    Object& c = camera.object();
    glm::vec3 eye = c.position();
    for (auto* f : CameraFacing::all()) {
        if (!f->isActiveAndEnabled() || !onLayers(f->object(), camera.cullingMask)) continue;
        // The quads go into the component's own mesh, and the item only points at it. Building for
        // another camera overwrites them, so draw this list before collecting for the next one.
        f->build(eye, c.up(), c.right(), f->geometry());
        if (f->geometry().positions.empty()) continue;
        float distance = glm::distance(eye, f->geometry().bounds().centre());
        // The quads are already in world space, hence the identity matrix.
        blended.push_back({&f->geometry(), 0, f->drawnMaterial().get(), glm::mat4(1), nullptr, distance});
    }
}

// Needs pass.view.cameraPosition set beforehand. Without an enabled sun or moon, the pass keeps
// the direction and colour it already had for that light.
void gatherLights(CameraPass& pass) {
    Light* sun = nullptr;
    Light* moon = nullptr;
    std::vector<Light*> points;
    for (auto* l : Light::all()) {
        if (!l->isActiveAndEnabled()) continue;
        // The strict comparison lets the first of two equally strong suns win.
        if (l->kind == LightKind::Sun && (!sun || l->intensity > sun->intensity))
            sun = l;
        else if (l->kind == LightKind::Moon && (!moon || l->intensity > moon->intensity))
            moon = l;
        else if (l->kind == LightKind::Point)
            points.push_back(l);
    }
    // A directional light shines along its forward direction; shaders want the way toward it.
    if (sun) pass.sunDirection = -glm::normalize(sun->direction()), pass.sunColour = sun->radiance();
    if (moon) pass.moonDirection = -glm::normalize(moon->direction()), pass.moonColour = moon->radiance();
    glm::vec3 eye = pass.view.cameraPosition;
    std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
        return glm::distance(a->object().position(), eye) < glm::distance(b->object().position(), eye);
    });
    pass.pointPositions.clear();
    pass.pointColours.clear();
    // Only the eight nearest the eye are kept: with twelve point lights, the four farthest are
    // left out.
    for (std::size_t i = 0; i < points.size() && i < 8; ++i) {
        pass.pointPositions.push_back({points[i]->object().position(), std::max(points[i]->range, 0.01f)});
        pass.pointColours.push_back({points[i]->radiance(), 1});
    }
}

} // namespace fm
