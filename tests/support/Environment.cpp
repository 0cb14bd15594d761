// Test programs need no display, GPU or sound card: unless the caller chose otherwise, draw off
// screen and send sound nowhere. Nor do they touch the player's own saves and settings: each test
// program keeps them in a folder of its own, which the peers it starts share, and which goes at the end.
// And a test draws only the pictures it looks at: a frame draws nothing, and reading the screen (a
// screenshot, the screen's pixels, the last frame's counts) draws the moment the frames left.
#include "engine/core/Engine.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string& ownHome() {
    static std::string path;
    return path;
}

const bool ownSaves = [] {
    if (const char* home = std::getenv("FENMOOR_HOME"); home && *home) return true;
    std::string pattern = (std::filesystem::temp_directory_path() / "fenmoor-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    ownHome() = pattern;
    setenv("FENMOOR_HOME", pattern.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(ownHome(), ec);
    });
    return true;
}();

const bool quietDevices = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The software rasteriser would start a thread per core in every test process; tests run side by side.
    setenv("LP_NUM_THREADS", "2", 0);
    return true;
}();

const bool drawWhenRead = [] {
    fm::Engine::setDrawOnlyWhenRead(true);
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
