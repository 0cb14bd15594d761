// Test programs need no display, GPU or sound card: unless the caller chose otherwise, draw off
// screen and send sound nowhere.
#include <cstdlib>

namespace {
const bool quietDevices = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();
} // namespace
