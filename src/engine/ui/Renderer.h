#pragma once
// Engine-internal: draws a DrawList with the interface shader into the bound framebuffer.
#include "engine/ui/DrawList.h"

namespace fm::uirender {

/// Draws the list over a viewport of `size` window pixels. Needs a current GL context.
void draw(const DrawList& list, glm::ivec2 size);
/// Frees GL objects (the context is going away).
void release();

} // namespace fm::uirender
