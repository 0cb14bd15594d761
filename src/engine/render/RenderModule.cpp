// The renderer as an engine module: opens the GPU objects with the context, draws every camera each frame,
// and keeps the screen picture in a target of its own so that read-backs work at any time.
#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace fm {
namespace {
bool isReady = false;
/// Frames have run since the picture was last drawn (see Engine::setDrawOnlyWhenRead).
bool pictureBehind = false;
RenderStats frameStats, lastStats;
std::unique_ptr<RenderTarget> screenPicture;

RenderTarget& screenTarget() {
    glm::ivec2 size = glm::max(Window::size(), glm::ivec2(1));
    if (!screenPicture || screenPicture->size() != size) screenPicture = std::make_unique<RenderTarget>(size.x, size.y);
    return *screenPicture;
}

CameraPass startPass(Camera& camera) {
    CameraPass pass;
    pass.view.view = camera.viewMatrix();
    pass.view.projection = camera.projectionMatrix();
    pass.view.viewProjection = pass.view.projection * pass.view.view;
    pass.view.cameraPosition = camera.object().position();
    pass.view.cameraForward = camera.object().forward();
    pass.view.viewport = camera.pixelSize();
    pass.view.cullingMask = camera.cullingMask;
    pass.view.offscreen = camera.target != nullptr;
    pass.nearClip = camera.nearClip;
    pass.farClip = camera.farClip;
    gatherLights(pass);
    if (camera.studioLight) {
        // The key light sits behind the viewer, up and to the left, so faces turned to the camera are lit.
        const glm::vec3 forward = camera.object().forward(), up(0, 1, 0);
        const glm::vec3 left = glm::normalize(glm::cross(up, forward));
        pass.studio = true;
        pass.sunDirection = glm::normalize(-forward + up * 0.9f + left * 0.45f);
        pass.sunColour = glm::vec3(1.05f, 1.0f, 0.94f);
        pass.moonColour = glm::vec3(0);
        pass.pointPositions.clear();
        pass.pointColours.clear();
    }
    return pass;
}

void clearScene(const Camera& camera) {
    // Other stages' drawers may leave their state behind; start each picture from a known one.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glm::vec4 c = camera.clearColour;
    glClearColor(c.x, c.y, c.z, c.w);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void resolve(const SceneBuffers& b, GLbitfield what) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, b.msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b.resolvedFramebuffer);
    glBlitFramebuffer(0, 0, b.size.x, b.size.y, 0, 0, b.size.x, b.size.y, what, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, b.msFramebuffer);
}

void drawCamera(Camera& camera) {
    CameraPass pass = startPass(camera);
    applyDetailGroups(camera);
    drawShadowMap(pass, camera);

    glm::ivec2 size = glm::max(camera.pixelSize(), glm::ivec2(1));
    SceneBuffers& buffers = sceneBuffers(size);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers.msFramebuffer);
    glViewport(0, 0, size.x, size.y);
    // The view mirrors the world (see Camera::viewMatrix), so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    clearScene(camera);

    std::vector<DrawItem> opaque, blended;
    collectItems(camera, opaque, blended);
    drawItems(pass, opaque, false);
    if (camera.clearToSky) drawSky(pass);
    RenderHooks::run(RenderStage::Opaque, pass.view);

    resolve(buffers, GL_DEPTH_BUFFER_BIT);
    pass.sceneDepthTexture = buffers.resolvedDepth;
    collectCameraFacing(camera, blended);
    drawItems(pass, blended, true);
    glFrontFace(GL_CW);
    RenderHooks::run(RenderStage::Transparent, pass.view);
    resolve(buffers, GL_COLOR_BUFFER_BIT);

    RenderTarget& out = camera.target ? *camera.target : screenTarget();
    out.bindForDrawing();
    glFrontFace(GL_CCW);
    drawPost(pass, buffers, camera);
    RenderHooks::run(RenderStage::Overlay, pass.view);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++frameStats.camerasDrawn;
}

void presentScreen() {
    RenderTarget& pic = screenTarget();
    if (!pic.bindForDrawing()) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glm::ivec2 s = Window::size();
    glBlitFramebuffer(0, 0, pic.width(), pic.height(), 0, 0, s.x, s.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

/// A GL error means some drawing code misused the context; say so once per kind, never every frame.
void reportGlErrors() {
    static std::vector<unsigned> told;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (std::find(told.begin(), told.end(), e) != told.end()) continue;
        told.push_back(e);
        log::warn("GL error 0x{:x} during a frame", e);
    }
}

void drawFrame() {
    if (!isReady) return;
    // A frame's screen shows what cameras drew into pictures (the looks window's portrait) the frame
    // before. After frames that drew nothing there is no such frame: those pictures are drawn first,
    // so that the screen shows them of this moment.
    const bool catchingUp = pictureBehind;
    pictureBehind = false;
    frameStats = {};
    std::vector<Camera*> cameras(Camera::all().begin(), Camera::all().end());
    std::stable_sort(cameras.begin(), cameras.end(), [catchingUp](Camera* a, Camera* b) {
        if (catchingUp && (a->target != nullptr) != (b->target != nullptr)) return a->target != nullptr;
        return a->depth < b->depth;
    });
    Camera* main = Camera::main();
    for (auto* c : cameras) {
        if (!c->isActiveAndEnabled() || (c->target && c->onDemand)) continue;
        if (!c->target && c != main) continue;
        guarded("camera", [&] { drawCamera(*c); });
    }
    if (!main) {
        // Screens without a world camera (loading, title cards, a viewfinder showing its lens's picture)
        // still show their interface, after the pictures it shows have been drawn this frame.
        screenTarget().bindForDrawing();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        FrameView view;
        view.viewport = screenTarget().size();
        RenderHooks::run(RenderStage::Overlay, view);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    presentScreen();
    lastStats = frameStats;
    reportGlErrors();
}

class RenderModule final : public EngineModule {
public:
    std::string_view name() const override { return "render"; }
    int order() const override { return 100; }

    bool init(const EngineConfig& config) override {
        if (!config.drawing || !Window::isOpen()) return true;
        gpu::beginGeneration();
        try {
            createGpuObjects();
        } catch (const Fault& f) {
            log::error("the renderer cannot start: {}", f.what());
            gpu::endGeneration();
            return false;
        }
        isReady = true;
        return true;
    }

    void shutdown() override {
        if (!isReady) return;
        screenPicture.reset();
        pictureBehind = false;
        destroyGpuObjects();
        gpu::endGeneration();
        isReady = false;
    }

    void render() override { drawFrame(); }

    void skipRender() override {
        if (isReady) pictureBehind = true;
    }
};
REGISTER_ENGINE_MODULE(RenderModule)
} // namespace

bool Renderer::ready() { return isReady; }
const RenderStats& Renderer::lastFrame() {
    if (pictureBehind) drawFrame();
    return lastStats;
}
RenderStats& Renderer::counters() { return frameStats; }

void Renderer::renderCamera(Camera& camera) {
    if (!isReady) return;
    guarded("camera", [&] { drawCamera(camera); });
}

void Renderer::finish() {
    if (isReady) glFinish();
}

Image Renderer::readScreen() {
    if (!isReady) return {};
    // Drawn only now that it is looked at: the frames since ran without drawing.
    if (pictureBehind) drawFrame();
    return screenTarget().read();
}

bool Renderer::screenshot(const std::string& path) {
    Image image = readScreen();
    if (image.empty()) {
        log::error("no picture to save as {}: nothing is drawn", path);
        return false;
    }
    return guarded("screenshot", [&] { saveImage(image, path); });
}

} // namespace fm
