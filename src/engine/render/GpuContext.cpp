#include "engine/render/GpuContext.h"

namespace fm::gpu {
namespace {
unsigned current = 0;
bool open = false;
} // namespace

unsigned generation() { return current; }
bool live(unsigned gen) { return open && gen == current && gen != 0; }
void beginGeneration() {
    ++current;
    open = true;
}
void endGeneration() { open = false; }

} // namespace fm::gpu
