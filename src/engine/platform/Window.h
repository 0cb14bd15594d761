#pragma once
// The game's window and its OpenGL ES 3 context, and the pump of the platform's events. With drawing
// switched off (tests, servers) nothing is opened and the loop runs the same without a context.
#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace fm {

struct EngineConfig;

class Window {
public:
    static bool isOpen();
    /// Drawable size in pixels (the configured size when no window is open).
    static glm::ivec2 size();
    static void setTitle(const std::string& title);
    static void setFullscreen(bool fullscreen);
    static bool fullscreen();
    /// The window's size in screen units (windowed); the configured size before a window opens.
    static void setSize(glm::ivec2 size);
    /// The sizes the display offers, one per width and height, largest first; the window's own size
    /// alone when the display tells none.
    static std::vector<glm::ivec2> displaySizes();
    /// The display's refresh rate in Hz (60 when unknown).
    static int refreshRate();
    /// Presents the drawn frame.
    static void swap();

    /// Engine-internal: every platform event, as the platform's own event record, reaches these listeners.
    static Event<const void*>& rawEvents();
    static Event<glm::ivec2>& resized();
    /// The window was hidden or minimised (true) or shown again (false).
    static Event<bool>& minimised();
};

} // namespace fm
