// The interface's place in the loop: fonts at start (the game refuses to start without its
// typeface), pointer events after input each frame, layouts before drawing, and the drawing itself
// in the renderer's overlay stage, over everything else.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Events.h"
#include "engine/ui/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/WorldLabel.h"

#include <algorithm>

namespace fm {
namespace {

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

/// Inner groups first, so that a list that fits its content is sized before its parent places it.
void rebuildLayouts() {
    std::vector<LayoutGroup*> groups;
    for (LayoutGroup* g : LayoutGroup::instances())
        if (g->alive() && g->isActiveAndEnabled()) groups.push_back(g);
    std::stable_sort(groups.begin(), groups.end(),
                     [](LayoutGroup* a, LayoutGroup* b) { return depthOf(a->object()) > depthOf(b->object()); });
    for (auto* g : groups) g->rebuild();
}

class UiModule final : public EngineModule {
public:
    std::string_view name() const override { return "interface"; }
    int order() const override { return -80; }

    bool init(const EngineConfig&) override {
        if (!Fonts::load()) {
            log::error("{}", Fonts::error());
            return false;
        }
        drawer_ = RenderHooks::add(RenderStage::Overlay, 1000, [this](const FrameView& view) { draw(view); });
        return true;
    }

    void shutdown() override {
        RenderHooks::remove(drawer_);
        if (Window::isOpen()) uirender::release();
        UiEvents::reset();
    }

    void beginFrame() override {
        for (Canvas* c : Canvas::ordered()) c->refresh();
        UiEvents::process();
    }

    void beforeRender() override {
        rebuildLayouts();
        for (Canvas* c : Canvas::ordered()) c->refresh();
    }

    void skipRender() override {
        // Labels over the world follow the view the screen would have been drawn from.
        Camera* main = Renderer::ready() ? Camera::main() : nullptr;
        if (!main) return;
        FrameView view;
        view.view = main->viewMatrix();
        view.projection = main->projectionMatrix();
        view.viewProjection = view.projection * view.view;
        view.cameraPosition = main->object().position();
        view.cameraForward = main->object().forward();
        view.viewport = main->pixelSize();
        view.cullingMask = main->cullingMask;
        if (view.viewProjection != glm::mat4(1)) WorldLabel::setCamera(view);
    }

    void sceneCleared() override { UiEvents::reset(); }

private:
    void draw(const FrameView& view) {
        if (view.offscreen) return;
        // Screens without a world draw with no camera; labels keep the last real one.
        if (view.viewProjection != glm::mat4(1)) WorldLabel::setCamera(view);
        list_.clear();
        Painter::paintAll(list_);
        uirender::draw(list_, view.viewport);
    }

    Subscription drawer_ = 0;
    DrawList list_;
};
REGISTER_ENGINE_MODULE(UiModule)

} // namespace
} // namespace fm
