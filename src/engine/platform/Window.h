#pragma once
// The game's window and its OpenGL ES 3 context, and the pump of the platform's events. With drawing
// switched off (tests, servers) nothing is opened and the loop runs the same without a context.
#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <string>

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
    /// Presents the drawn frame.
    static void swap();

    /// Engine-internal: every platform event, as the platform's own event record, reaches these listeners.
    static Event<const void*>& rawEvents();
    static Event<glm::ivec2>& resized();
    /// The window was hidden or minimised (true) or shown again (false).
    static Event<bool>& minimised();
};

} // namespace fm
