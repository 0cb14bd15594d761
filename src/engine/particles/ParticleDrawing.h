#pragma once
// Draws every running particle system in the transparent stage: one instanced draw call per system,
// each particle a quad facing the camera, stretched along its motion, or lying flat on the ground.
#include "engine/render/RenderHooks.h"

namespace fm {

class ParticleDrawing {
public:
    /// Joins the transparent stage (called once the window and its context exist).
    static void install();
    static void uninstall();
    /// Draws with the frame's camera; needs a current GL ES 3 context.
    static void draw(const FrameView& view);
};

} // namespace fm
