#pragma once
// Renderer-internal: which GL context GPU names belong to. The renderer starts a new generation each time
// it opens a context, so textures and meshes that outlive one (shared statics, tests that restart the
// engine) notice their old names are gone and upload again instead of drawing with stale ones.
namespace fm::gpu {

unsigned generation();
/// True while a context of generation `gen` is current.
bool live(unsigned gen);
void beginGeneration();
void endGeneration();

} // namespace fm::gpu
