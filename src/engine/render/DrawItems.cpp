// Drawing lists of items: sorting them so that equal mesh, sub-mesh and material follow each other, then
// one instanced draw per run; skinned renderers draw alone with their bones.
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLocations.h"
#include "engine/render/Texture.h"

#include "engine/core/Time.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace fm {
namespace {
// For lit kinds the skinned program wins over the texture test; it is built with the same cut-out
// fragment shader as litClipped, so textured skinned items need no program of their own.
Program& programFor(const Material& m, bool skinned) {
    auto& g = gpuObjects();
    switch (m.kind) {
    case ShaderKind::Water:
        return *g.water;
    case ShaderKind::Unlit:
    case ShaderKind::Sprite:
    case ShaderKind::Line:
        return *g.unlit;
    default:
        return skinned ? *g.litSkinned : m.mainTexture() ? *g.litClipped : *g.lit;
    }
}

// Uniform values belong to a GL program, so these must be set again whenever another program is
// taken into use, and only after its use().
void setPassUniforms(Program& p, const CameraPass& pass) {
    auto& env = Environment::current();
    auto& g = gpuObjects();
    p.set("u_viewProj", pass.view.viewProjection);
    p.set("u_lightViewProj", pass.lightViewProjection);
    p.set("u_time", static_cast<float>(Time::time()));
    p.set("u_wind", glm::vec4(env.windDirection, env.windStrength, env.windSpeed));
    p.set("u_sunDir", pass.sunDirection);
    p.set("u_sunColour", pass.sunColour);
    p.set("u_moonDir", pass.moonDirection);
    p.set("u_moonColour", pass.moonColour);
    p.set("u_season", env.seasonTint);
    p.set("u_skyAmbient", pass.studio ? glm::vec3(0.5f, 0.52f, 0.56f) : env.skyAmbient * env.ambientIntensity);
    p.set("u_groundAmbient", pass.studio ? glm::vec3(0.34f, 0.31f, 0.28f) : env.groundAmbient * env.ambientIntensity);
    p.set("u_shadowStrength", pass.shadowStrength);
    p.set("u_shadowTexel", pass.shadowTexel);
    p.set("u_shadowsOn", pass.shadowsOn ? 1.0f : 0.0f);
    p.set("u_cameraPos", pass.view.cameraPosition);
    p.set("u_fogColour", env.effectiveFogColour());
    // The end is kept at least 0.01 past the start so that the fog range is never zero: start 40
    // and end 40 give 40 and 40.01.
    p.set("u_fog", glm::vec3(env.fogStart, std::max(env.fogEnd, env.fogStart + 0.01f),
                             env.fog && !pass.studio ? env.fogStrength : 0));
    p.set("u_pointCount", static_cast<int>(pass.pointPositions.size()));
    p.set("u_pointPos", std::span<const glm::vec4>(pass.pointPositions));
    p.set("u_pointColour", std::span<const glm::vec4>(pass.pointColours));
    p.set("u_viewport", glm::vec2(pass.view.viewport));
    p.set("u_clip", glm::vec2(pass.nearClip, pass.farClip));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
    p.set("u_shadowMap", 1);
    // Units are shared out as 0 for the material's texture, 1 for the shadow map and 2 for scene
    // depth. The white texture reads as 1, the farthest depth, when the pass has no depth copy.
    p.texture("u_sceneDepth", 2, pass.sceneDepthTexture ? pass.sceneDepthTexture : g.whiteTexture);
}

void setMaterialUniforms(Program& p, const Material& m) {
    auto& g = gpuObjects();
    p.set("u_color", m.mainColour());
    p.set("u_emission", glm::vec3(m.colour("_Emission", glm::vec4(0))));
    p.set("u_rimPower", m.getFloat("_RimPower", 0));
    p.set("u_sway", m.getFloat("_Sway", 1));
    p.set("u_seasonHold", m.getFloat("_SeasonHold", 1));
    p.set("u_mainST", glm::vec4(m.textureScale, m.textureOffset));
    auto tex = m.mainTexture();
    // A texture that is missing or no longer alive is replaced by white, so the sampler always has
    // something valid bound.
    p.texture("u_mainTex", 0, tex && tex->alive() ? tex->glName() : g.whiteTexture);
    if (m.kind == ShaderKind::Water) {
        p.set("u_shallow", m.colour("_ShallowColor", {0.10f, 0.72f, 0.70f, 0.55f}));
        p.set("u_deep", m.colour("_DeepColor", {0.02f, 0.20f, 0.45f, 0.92f}));
        p.set("u_foam", m.colour("_FoamColor", {1, 1, 1, 0.9f}));
        // The darker of the two wins: a material at 0.3 under an environment at 0.8 draws at 0.8.
        p.set("u_darkness", std::max(m.getFloat("_Darkness", 0), Environment::current().waterDarkness));
    }
}

void applyState(const Material& m, bool blended) {
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque picture stays opaque. Drawing alpha 0.5 over
        // 1 gives 0.5 + 1 * 0.5 = 1; with the colour factors it would be 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against depth but do not write it, so one cannot cut
        // out another drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

/// Meshes without some arrays read constant attributes; set the ones whose GL default is wrong.
void setMissingAttributes(const Mesh& mesh) {
    // GL's default for an attribute without an array is (0, 0, 0, 1), which would mean a normal of
    // no length and a black vertex colour.
    if (mesh.normals.empty()) glVertexAttrib3f(shader::kNormal, 0, 1, 0);
    if (mesh.colours.empty()) glVertexAttrib4f(shader::kColour, 1, 1, 1, 1);
    if (mesh.boneIndices.empty()) glVertexAttrib4f(shader::kBoneIndices, 0, 0, 0, 0);
    // Puts the whole weight on bone 0, matching the indices above.
    if (mesh.boneWeights.empty()) glVertexAttrib4f(shader::kBoneWeights, 1, 0, 0, 0);
    if (mesh.uv1.empty()) glVertexAttrib2f(shader::kUv1, 0, 0);
}

// Expects the mesh to be bound already, with its instance attributes pointing at the shared
// instance buffer. Replacing that buffer's contents keeps its name, so those attributes stay
// valid.
void drawRun(Mesh& mesh, int subMesh, const std::vector<glm::mat4>& matrices) {
    auto [first, count] = mesh.range(subMesh);
    if (count == 0 || matrices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, gpuObjects().instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)), matrices.data(),
                 GL_STREAM_DRAW);
    // The offset is in bytes while first counts indices: a sub-mesh starting at index 36 begins at
    // byte 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(matrices.size()));
    auto& stats = Renderer::counters();
    ++stats.drawCalls;
    // 300 indices drawn with 5 matrices count as 100 * 5 = 500 triangles.
    stats.triangles += count / 3 * matrices.size();
}

// Skinned items never join a run, because u_bones holds one skeleton for the whole draw.
bool sameRun(const DrawItem& a, const DrawItem& b) {
    return !a.skin && !b.skin && a.mesh == b.mesh && a.subMesh == b.subMesh && a.material == b.material;
}

void sortItems(std::vector<DrawItem>& items, bool blended) {
    if (blended) {
        // Far to near, as blending needs what lies behind to be there first. The stable sort keeps
        // items at equal distance in the order they were collected, so they do not swap from frame
        // to frame.
        std::stable_sort(items.begin(), items.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        return;
    }
    // Kind leads because it largely decides the program, the costliest switch; material and mesh
    // follow. Pointer order means nothing in itself, it only brings equal ones together. Each item
    // must have a material, since the comparison reads its kind.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->kind != b.material->kind) return a.material->kind < b.material->kind;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        // Keeps skinned items in a block of their own; one in the middle of a run would split it
        // into two draws.
        if ((a.skin != nullptr) != (b.skin != nullptr)) return (a.skin != nullptr) < (b.skin != nullptr);
        // Near first inside a run, so the depth test spares the shading of what lies behind.
        return a.distance < b.distance;
    });
}

/// Walks sorted items in runs, calling draw(first item, matrices) per run.
template <class F> void eachRun(std::vector<DrawItem>& items, F&& draw) {
    std::vector<glm::mat4> matrices;
    for (std::size_t i = 0; i < items.size();) {
        // Each run takes at least one item, so the walk always moves on. Items A A B A give three
        // runs, with 2, 1 and 1 matrices: only neighbours are joined, which is why sorting comes
        // first.
        std::size_t j = i + 1;
        while (j < items.size() && sameRun(items[i], items[j])) ++j;
        matrices.clear();
        for (std::size_t k = i; k < j; ++k) matrices.push_back(items[k].matrix);
        draw(items[i], matrices);
        i = j;
    }
}
} // namespace

void drawItems(CameraPass& pass, std::vector<DrawItem>& items, bool blended) {
    sortItems(items, blended);
    auto& g = gpuObjects();
    Program* current = nullptr;
    const Material* currentMaterial = nullptr;
    eachRun(items, [&](const DrawItem& item, const std::vector<glm::mat4>& matrices) {
        Program& p = programFor(*item.material, item.skin != nullptr);
        if (&p != current) {
            p.use();
            setPassUniforms(p, pass);
            current = &p;
            // The new program has not been given this material's values, so they must be set even
            // if the material is the same as before.
            currentMaterial = nullptr;
        }
        if (item.material != currentMaterial) {
            setMaterialUniforms(p, *item.material);
            applyState(*item.material, blended);
            currentMaterial = item.material;
        }
        if (item.skin) {
            // The span does not own the matrices, so they are held in a local until the uniform is
            // set.
            auto bones = item.skin->boneMatrices();
            p.set("u_bones", std::span<const glm::mat4>(bones));
        }
        // Leaves only this run undrawn; the walk goes on with the next.
        if (!item.mesh->bind(g.instanceBuffer)) return;
        setMissingAttributes(*item.mesh);
        drawRun(*item.mesh, item.subMesh, matrices);
    });
    // Unbinding keeps later index buffer bindings from altering the last mesh's vertex array.
    glBindVertexArray(0);
    // Depth writes must be on again before the next clear, because GL's depth clear obeys the
    // mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Sets neither culling, blending nor the depth mask, so the caller decides them. Material values
// are set for each run without remembering the last one.
void drawDepthItems(const glm::mat4& lightViewProjection, std::vector<DrawItem>& items) {
    sortItems(items, false);
    auto& g = gpuObjects();
    Program* current = nullptr;
    eachRun(items, [&](const DrawItem& item, const std::vector<glm::mat4>& matrices) {
        Program& p = item.skin ? *g.depthSkinned : item.material->mainTexture() ? *g.depthClipped : *g.depth;
        if (&p != current) {
            p.use();
            p.set("u_lightViewProj", lightViewProjection);
            p.set("u_time", static_cast<float>(Time::time()));
            auto& env = Environment::current();
            // Time, wind and sway come from the same sources as in drawItems, so shadows move with
            // what casts them.
            p.set("u_wind", glm::vec4(env.windDirection, env.windStrength, env.windSpeed));
            p.set("u_pointCount", 0);
            current = &p;
        }
        p.set("u_sway", item.material->getFloat("_Sway", 1));
        p.set("u_mainST", glm::vec4(item.material->textureScale, item.material->textureOffset));
        auto tex = item.material->mainTexture();
        p.texture("u_mainTex", 0, tex && tex->alive() ? tex->glName() : g.whiteTexture);
        if (item.skin) {
            auto bones = item.skin->boneMatrices();
            p.set("u_bones", std::span<const glm::mat4>(bones));
        }
        if (!item.mesh->bind(g.instanceBuffer)) return;
        setMissingAttributes(*item.mesh);
        // drawRun adds nothing for an empty sub-mesh, so the difference counts only real draws.
        // Shadow draws are thus included in drawCalls too.
        int before = Renderer::counters().drawCalls;
        drawRun(*item.mesh, item.subMesh, matrices);
        Renderer::counters().shadowDrawCalls += Renderer::counters().drawCalls - before;
    });
    glBindVertexArray(0);
}

} // namespace fm
