#pragma once
// Renderer-internal: which GL context GPU names belong to. The renderer starts a new generation each time
// it opens a context, so textures and meshes that outlive one (shared statics, tests that restart the
// engine) notice their old names are gone and upload again instead of drawing with stale ones. Also the
// one way the renderer makes the textures it draws into.
namespace fm::gpu {

unsigned generation();
/// True while a context of generation `gen` is current.
bool live(unsigned gen);
void beginGeneration();
void endGeneration();

/// A new two-dimensional texture of `width` x `height` stored as `format` and filtered by `filter` (GL
/// enumerations), clamped at its edges; it is left bound.
unsigned clampedTexture(int width, int height, unsigned format, int filter);

} // namespace fm::gpu
