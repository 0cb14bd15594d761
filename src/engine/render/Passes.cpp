// The passes around the meshes: the sun's shadow map, the procedural sky and the picture pass.
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

namespace fm {
namespace {
/// One triangle over the whole screen, its corners made by the vertex shader from their index.
void drawScreenTriangle() {
    glBindVertexArray(gpuObjects().emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++Renderer::counters().drawCalls;
    ++Renderer::counters().triangles;
}

Light* shadowingSun() {
    Light* sun = nullptr;
    for (auto* l : Light::all())
        if (l->isActiveAndEnabled() && l->kind == LightKind::Sun && (!sun || l->intensity > sun->intensity)) sun = l;
    return sun && sun->shadows && sun->intensity > 0 ? sun : nullptr;
}

/// A box round the part of the view nearest the camera, seen from the sun, snapped to whole texels so that
/// shadow edges stay still while the camera moves.
glm::mat4 sunMatrix(const Camera& camera, glm::vec3 towardSun, float reach, int texels) {
    Object& c = camera.object();
    glm::vec3 forward = c.forward();
    glm::vec3 centre = c.position() + forward * (reach * 0.45f);
    float radius = reach * 0.62f;
    glm::vec3 up = std::abs(towardSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0), -towardSun, up);
    glm::vec4 lc = view * glm::vec4(centre, 1);
    float texel = 2 * radius / texels;
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    glm::mat4 proj =
        glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, -lc.z - radius * 3, -lc.z + radius * 3);
    return proj * view;
}

} // namespace

void drawShadowMap(CameraPass& pass, const Camera& camera) {
    auto& env = Environment::current();
    auto& g = gpuObjects();
    Light* sun = shadowingSun();
    pass.shadowsOn = false;
    if (!sun || pass.studio) return;
    // Drawn by the processor, shadows reach less far: the box holds half the casters.
    const float reach = env.shadowDistance * (g.software ? 0.7f : 1.0f);
    pass.lightViewProjection = sunMatrix(camera, pass.sunDirection, reach, g.shadowSize);
    pass.shadowStrength = sun->shadowStrength;
    pass.shadowTexel = 1.0f / g.shadowSize;
    pass.shadowsOn = true;

    Frustum lightBox(pass.lightViewProjection);
    // A caster only matters when its shadow can fall inside the picture: what stands more than a short
    // shadow's length outside the camera's view is left out of the map.
    Frustum view(camera.viewProjection());
    constexpr float kShadowReach = 8, kLowestSoftwareCaster = 0.6f, kHighCaster = 12;
    std::vector<DrawItem> casters;
    for (auto* r : MeshRenderer::all()) {
        // Things too small to be drawn from here cast no shadow either.
        if (!r->isActiveAndEnabled() || !r->castShadows || r->detailHidden || !r->mesh || !r->mesh->alive()) continue;
        if (!((camera.cullingMask >> (r->object().layer() & 31)) & 1u)) continue;
        Bounds box = r->worldBounds();
        if (!lightBox.intersects(box)) continue;
        // A shadow shows no more of the shape than the picture does.
        Mesh& mesh = meshSeenBy(camera, *r, box);
        // Drawn by the processor, ankle-high things (tufts, pebbles, sprouts) cast no shadow.
        if (g.software && box.size().y < kLowestSoftwareCaster) continue;
        box.min -= glm::vec3(kShadowReach), box.max += glm::vec3(kShadowReach);
        // Something high up (a cloud) throws its shadow far from itself: follow it down to the ground.
        if (const float lift = box.min.y + kShadowReach; lift > kHighCaster && pass.sunDirection.y > 0.05f) {
            const glm::vec3 fall = -pass.sunDirection * (lift / pass.sunDirection.y);
            box.add(box.min + fall);
            box.add(box.max + fall);
        }
        if (!view.intersects(box)) continue;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            Material* m = r->materialFor(s);
            if (m->blended() || !m->castsShadows) continue;
            // Depth needs no colour: untextured materials that sway alike share one run of instances.
            if (!m->mainTexture() && m->getFloat("_Sway", 1) == 1 && m->textureScale == glm::vec2(1))
                m = Material::standard().get();
            casters.push_back({&mesh, s, m, r->object().localToWorld(),
                               r->skinned() ? static_cast<SkinnedMeshRenderer*>(r) : nullptr, 0});
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFramebuffer);
    glViewport(0, 0, g.shadowSize, g.shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    drawDepthItems(pass.lightViewProjection, casters);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void drawSky(const CameraPass& pass) {
    auto& env = Environment::current();
    auto& g = gpuObjects();
    Program& p = *g.sky;
    p.use();
    p.set("u_inverseViewProj", glm::inverse(pass.view.viewProjection));
    p.set("u_zenith", env.skyTint);
    p.set("u_horizon", env.horizon);
    p.set("u_ground", env.groundColour);
    p.set("u_sunDir", pass.sunDirection);
    p.set("u_sunColour", pass.sunColour);
    p.set("u_thickness", env.skyThickness);
    p.set("u_stars", env.starAlpha);
    p.set("u_moonDir", glm::length(pass.moonDirection) > 0 ? pass.moonDirection : glm::vec3(0, -1, 0));
    p.set("u_moonShadow", env.moonShadow);
    // Drawn after the opaque things at the far plane, the sky shades only the pixels nothing covers.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    drawScreenTriangle();
    glDepthMask(GL_TRUE);
}

void drawPost(const CameraPass& pass, const SceneBuffers& buffers, const Camera& camera) {
    auto& env = Environment::current();
    auto& g = gpuObjects();
    Program& p = *g.post;
    p.use();
    p.texture("u_colour", 0, buffers.resolvedColour);
    p.texture("u_depth", 1, buffers.resolvedDepth);
    p.set("u_texel", 1.0f / glm::vec2(buffers.size));
    p.set("u_clip", glm::vec2(pass.nearClip, pass.farClip));
    bool effects = camera.postEffects;
    const bool ownBlur = camera.farBlur >= 0;
    const bool blurred = ownBlur ? camera.farBlur > 0 : effects && env.depthOfField;
    p.set("u_dof",
          glm::vec4(env.focusDistance, env.focusRange, ownBlur ? camera.farBlur : env.farBlur, blurred ? 1 : 0));
    p.set("u_nearBlur", ownBlur ? 0.0f : env.nearBlur);
    // Warm shifts toward amber, cool toward blue; green stays so that grass keeps its hue.
    float t = effects ? env.colourTemperature : 0;
    p.set("u_grade", glm::vec3(1 + 0.10f * t, 1 + 0.01f * t, 1 - 0.12f * t));
    p.set("u_saturation", effects ? env.saturation : 1.0f);
    p.set("u_vignette", effects ? env.vignette : 0.0f);
    p.set("u_exposure", effects ? env.exposure : 1.0f);
    glm::vec4 overlay = effects ? env.overlay : glm::vec4(0);
    p.set("u_overlay", glm::vec4(linearToSrgb(glm::vec3(overlay)), overlay.w));
    p.set("u_fisheye", effects ? std::clamp(env.fisheye, 0.0f, 0.9f) : 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    drawScreenTriangle();
    glEnable(GL_DEPTH_TEST);
}

} // namespace fm
