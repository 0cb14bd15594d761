#pragma once
// UiSnapshot: draws the interface alone over a plain background into the window's framebuffer and
// writes it as a PNG. For checking the look without the rest of the renderer (tests, the play tool).
#include <glm/glm.hpp>

#include <string>

namespace fm {

class UiSnapshot {
public:
    /// False, with a logged reason, when no GL context is open or the file cannot be written.
    static bool take(const std::string& pngPath, glm::vec4 background);
};

} // namespace fm
