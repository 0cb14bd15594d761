// Test programs need no display, GPU or sound card: unless the caller chose otherwise, draw off
// screen and send sound nowhere.
#include <cstdlib>

namespace {
const bool quietDevices = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The software rasteriser would start a thread per core in every test process; tests run side by side.
    setenv("LP_NUM_THREADS", "2", 0);
    return true;
}();
} // namespace

// Under the leak checker: the system's GL drivers are loaded and unloaded at run time and keep a few
// one-time allocations we do not own.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__pthread_once_slow\nleak:libEGL\nleak:libGLX\nleak:_dri.so\nleak:libgallium\nleak:libLLVM\n"
           "leak:libdbus\nleak:libSDL2\nleak:libfontconfig\nleak:libopenal\nleak:libfluidsynth\n";
}

#if defined(__SANITIZE_ADDRESS__)
// Drivers stay mapped for the whole run, so the leak checker can name the library that owns a
// one-time allocation and the suppressions above can match it.
extern "C" int dlclose(void*) { return 0; }
#endif
