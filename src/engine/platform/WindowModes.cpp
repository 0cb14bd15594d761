// The display's sizes and refresh rate, and resizing the window, for the options' screen page.
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

namespace fm {

namespace {
// Found through the GL context current on the calling thread, so it is null before a context
// exists or on a thread without one.
SDL_Window* currentWindow() { return SDL_GL_GetCurrentWindow(); }
} // namespace

void Window::setSize(glm::ivec2 size) {
    if (SDL_Window* window = currentWindow(); window && size.x > 0 && size.y > 0) {
        SDL_SetWindowSize(window, size.x, size.y);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

std::vector<glm::ivec2> Window::displaySizes() {
    std::vector<glm::ivec2> sizes;
    SDL_Window* window = currentWindow();
    // A failed lookup returns a negative index, which becomes the first display.
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const int count = SDL_GetNumDisplayModes(display);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
            const glm::ivec2 size{mode.w, mode.h};
            // Modes that differ only in refresh rate repeat a size: 1920x1080 at 60 and 144 Hz is
            // listed once.
            if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
        }
    }
    // Ordered by area, not width: 1920x1080 (2073600) comes before 1600x1200 (1920000).
    std::sort(sizes.begin(), sizes.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x * a.y > b.x * b.y; });
    if (sizes.empty()) sizes.push_back(size());
    return sizes;
}

int Window::refreshRate() {
    SDL_Window* window = currentWindow();
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when the display leaves it unspecified.
    if (window && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

} // namespace fm
