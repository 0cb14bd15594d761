#include "engine/platform/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace fm {
namespace {
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
glm::ivec2 configuredSize{1280, 720};
bool isFullscreen = false;

Event<const void*>& rawEventList() {
    static Event<const void*> e;
    return e;
}
Event<glm::ivec2>& resizedList() {
    static Event<glm::ivec2> e;
    return e;
}
Event<bool>& minimisedList() {
    static Event<bool> e;
    return e;
}

/// True unless the video system quietly fell back to drawing nowhere: without a display the library
/// picks its off-screen driver, and a game nobody can see must say so rather than run on. Tests and
/// tools that mean to draw unseen ask for that driver by name.
bool displayIsReal() {
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && std::string_view(asked).find(driver) != std::string_view::npos;
}

/// Opens the window and context, pumps events at the start of each frame and presents at its end.
class WindowModule final : public EngineModule {
public:
    std::string_view name() const override { return "window"; }
    int order() const override { return -100; }

    bool init(const EngineConfig& config) override {
        configuredSize = {config.width, config.height};
        Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
        if (SDL_Init(systems) != 0) SDL_Init(SDL_INIT_EVENTS);
        if (!config.drawing) return true;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::error("no display could be opened: {}", SDL_GetError());
            return false;
        }
        if (!displayIsReal()) {
            log::error("no display could be opened: set DISPLAY (or SDL_VIDEODRIVER=offscreen to draw unseen)");
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // A window larger than a small screen would hang off its edges, menus and all: it is kept
        // within the screen's usable area instead. Drawing unseen has no screen to fit.
        glm::ivec2 opened{config.width, config.height};
        const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (SDL_Rect usable;
            driver != "offscreen" && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
            opened = glm::min(opened, glm::ivec2(usable.w, usable.h));
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opened.x,
                                  opened.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            log::error("the window could not be opened: {}", SDL_GetError());
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            log::error("no OpenGL ES 3.0 context is available: {}", SDL_GetError());
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_SetSwapInterval(1);
        return true;
    }

    void shutdown() override {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        // The video system stays up for the life of the process: the GL driver it loaded is then never
        // unloaded mid-run, and a later start (the test harness starts many) finds it ready.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    }

    void beginFrame() override {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            rawEventList().raise(&ev);
            if (ev.type == SDL_QUIT) {
                // Closing the window is the desktop's "app paused": the game saves, then we stop.
                Scene::current().appPause(true);
                Engine::quit();
            } else if (ev.type == SDL_WINDOWEVENT) {
                handleWindowEvent(ev.window.event);
            }
        }
    }

    // A frame that drew nothing has nothing new to show: swapping would put up an older picture.
    void skipRender() override { drewNothing_ = true; }
    void endFrame() override {
        if (!drewNothing_) Window::swap();
        drewNothing_ = false;
    }

private:
    bool drewNothing_ = false;
    static void handleWindowEvent(Uint8 kind) {
        switch (kind) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimisedList().raise(true);
            Scene::current().appPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            minimisedList().raise(false);
            Scene::current().appPause(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resizedList().raise(Window::size());
            break;
        default:
            break;
        }
    }
};
REGISTER_ENGINE_MODULE(WindowModule)
} // namespace

bool Window::isOpen() { return window != nullptr; }

glm::ivec2 Window::size() {
    if (!window) return configuredSize;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

void Window::setTitle(const std::string& title) {
    if (window) SDL_SetWindowTitle(window, title.c_str());
}

void Window::setFullscreen(bool on) {
    isFullscreen = on;
    if (window) SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}
bool Window::fullscreen() { return isFullscreen; }

void Window::swap() {
    if (window) SDL_GL_SwapWindow(window);
}

Event<const void*>& Window::rawEvents() { return rawEventList(); }
Event<glm::ivec2>& Window::resized() { return resizedList(); }
Event<bool>& Window::minimised() { return minimisedList(); }

} // namespace fm
