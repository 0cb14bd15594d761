/*
 * Numbers the GL contexts so that holders of GPU names can tell whether theirs still exist, and
 * makes clamped textures. beginGeneration must come before live can answer true; after
 * endGeneration every number is dead.
 */
#include "engine/render/GpuContext.h"

#include <GLES3/gl3.h>

namespace fm::gpu {
namespace {
unsigned current = 0;
bool open = false;
} // namespace

unsigned generation() { return current; }
// Counting starts at 1, so an object still holding 0 is never live.
bool live(unsigned gen) { return open && gen == current && gen != 0; }
void beginGeneration() {
    ++current;
    open = true;
}
void endGeneration() { open = false; }

unsigned clampedTexture(int width, int height, unsigned format, int filter) {
    unsigned t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // This storage is fixed in size and has one level, so another size needs a new texture.
    glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

} // namespace fm::gpu
