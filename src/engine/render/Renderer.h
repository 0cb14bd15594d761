#pragma once
// Renderer: the drawing part of the engine. Each frame it draws every camera (screen cameras and targets
// that are not on demand) in rising depth: a soft shadow map from the sun, the sky, opaque meshes (instanced
// where they share mesh and material), the depth copy the water reads, blended things, then the picture
// pass (edge smoothing, depth of field, colour temperature, vignette) and the interface on top.
// Without a GL context every call here is harmless and draws nothing.
#include "engine/render/Image.h"

#include <cstddef>
#include <string>

namespace fm {

class Camera;

/// What the last frame cost, all passes and cameras together.
struct RenderStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    int shadowDrawCalls = 0;
    int camerasDrawn = 0;
    /// Renderers seen / drawn after frustum and detail culling (all cameras).
    int renderersConsidered = 0;
    int renderersDrawn = 0;
};

class Renderer {
public:
    /// True once a GL context is up and the shaders compiled.
    static bool ready();
    static const RenderStats& lastFrame();
    /// Draws one camera now into its target, or into the screen picture.
    static void renderCamera(Camera& camera);
    /// The screen picture as last drawn (top row first).
    static Image readScreen();
    /// Writes the screen picture to a PNG or JPEG file; false (and a logged error) when there is none.
    static bool screenshot(const std::string& path);

    /// Waits until the GPU has finished everything asked of it (for timing).
    static void finish();

    /// Renderer-internal: counted by the drawing code.
    static RenderStats& counters();
};

} // namespace fm
