#pragma once
// Renderer-internal: the GPU objects every pass shares, and what one camera's pass knows while it draws.
#include "engine/render/Frustum.h"
#include "engine/render/Program.h"
#include "engine/render/RenderHooks.h"

#include <memory>
#include <vector>

namespace fm {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderTarget;
class SkinnedMeshRenderer;

/// The programs, the shared instance buffer and the sun's shadow map.
struct GpuObjects {
    /// The cut-out variants discard transparent texels; the plain ones let the depth test run first.
    std::unique_ptr<Program> lit, litClipped, litSkinned, unlit, water, depth, depthClipped, depthSkinned, sky, post;
    unsigned instanceBuffer = 0;
    unsigned emptyVertexArray = 0;
    unsigned shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    /// A 1x1 white texture, bound where nothing else is.
    unsigned whiteTexture = 0;
    /// Drawing is done by the processor (no graphics chip): cheaper defaults apply.
    bool software = false;
};

/// The multisampled scene buffers of one picture size, and their single-sample copies.
struct SceneBuffers {
    glm::ivec2 size{0};
    int samples = 0, requestedSamples = 0;
    unsigned msFramebuffer = 0, msColour = 0, msDepth = 0;
    unsigned resolvedFramebuffer = 0, resolvedColour = 0, resolvedDepth = 0;
    unsigned depthCopyFramebuffer = 0;
};

/// One thing to draw: a sub-mesh with its material at a world matrix.
struct DrawItem {
    Mesh* mesh = nullptr;
    int subMesh = 0;
    Material* material = nullptr;
    glm::mat4 matrix{1};
    SkinnedMeshRenderer* skin = nullptr;
    /// Distance from the eye, for sorting blended things back to front.
    float distance = 0;
};

struct CameraPass {
    FrameView view;
    float nearClip = 0.3f, farClip = 600;
    glm::mat4 lightViewProjection{1};
    bool shadowsOn = false;
    float shadowStrength = 0;
    float shadowTexel = 1.0f / 2048;
    glm::vec3 sunDirection{0, 1, 0}, sunColour{0}, moonDirection{0, 1, 0}, moonColour{0};
    std::vector<glm::vec4> pointPositions, pointColours;
    unsigned sceneDepthTexture = 0;
    /// The camera's own fixed lighting in place of the scene's (Camera::studioLight).
    bool studio = false;
};

GpuObjects& gpuObjects();
void createGpuObjects();
void destroyGpuObjects();
SceneBuffers& sceneBuffers(glm::ivec2 size);
void destroySceneBuffers();

/// Fills the lights of a pass from the scene's Light behaviours and the environment.
void gatherLights(CameraPass& pass);
/// Draws the sun's shadow map for a pass (sets lightViewProjection and shadowsOn).
void drawShadowMap(CameraPass& pass, const Camera& camera);
/// Hides, for this camera, the renderers of detail groups too small to see (shadows and picture alike).
void applyDetailGroups(const Camera& camera);
/// The mesh a renderer whose world box is `box` draws for this camera: its mesh, or that mesh's simpler
/// copy where the detail the copy leaves out would cover less than a pixel.
Mesh& meshSeenBy(const Camera& camera, const MeshRenderer& renderer, const Bounds& box);
/// Renderers a camera sees, split into opaque and blended items.
void collectItems(const Camera& camera, std::vector<DrawItem>& opaque, std::vector<DrawItem>& blended);
/// Draws items with the surface programs, instancing runs of equal mesh, sub-mesh and material.
void drawItems(CameraPass& pass, std::vector<DrawItem>& items, bool blended);
/// Draws the shadow casters into the bound depth target.
void drawDepthItems(const glm::mat4& lightViewProjection, std::vector<DrawItem>& items);
void drawSky(const CameraPass& pass);
void drawPost(const CameraPass& pass, const SceneBuffers& buffers, const Camera& camera);
/// Every line and sprite the camera can see, rebuilt to face it.
void collectCameraFacing(const Camera& camera, std::vector<DrawItem>& blended);

} // namespace fm
