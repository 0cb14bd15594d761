// The harness's hands and eyes: keys and taps go through the same simulated controls an on-screen
// button uses, and screenshots are the renderer's own picture of the screen.
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "engine/ui/Rect.h"
#include "support/Game.h"

namespace fm::test {

void Game::press(const std::string& key, int frames) {
    std::string path = Input::keyPath(key);
    Input::simulate(path, 1);
    step(frames);
    Input::simulate(path, 0);
    step();
}

void Game::hold(const std::string& path, bool down) { Input::simulate(path, down ? 1.0f : 0.0f); }

bool Game::tap(const std::string& widget) { return tap(find(widget)); }

bool Game::tap(Object* widget) {
    return tapWidget(widget, [this] { step(); });
}

bool tapWidget(Object* widget, const std::function<void()>& step, const char* button) {
    UiRect* rect = widget ? widget->get<UiRect>() : nullptr;
    if (!rect) return false;
    auto corners = rect->worldCorners();
    glm::vec2 middle = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    Input::simulateMouse(middle);
    step();
    Input::simulate(button, 1);
    step();
    Input::simulate(button, 0);
    step();
    return true;
}

bool Game::screenshot(const std::string& name) {
    if (!Renderer::ready()) return false;
    // Frames stepped unseen left the picture of an earlier moment on the screen.
    if (!lastFrameDrawn_) Engine::redraw();
    lastFrameDrawn_ = true;
    std::string folder = files::join(FENMOOR_SOURCE_DIR, "build/shots");
    files::makeFolder(folder);
    return Renderer::screenshot(files::join(folder, name + ".png"));
}

} // namespace fm::test
