// Test programs need no display, GPU or sound card: unless the caller chose otherwise, draw off
// screen and send sound nowhere. Nor do they touch the player's own saves and settings: each test
// program keeps them in a folder of its own, which the peers it starts share, and which goes at the end.
// And a test draws only the pictures it looks at: a frame draws nothing, and reading the screen (a
// screenshot, the screen's pixels, the last frame's counts) draws the moment the frames left.
// Nor do its games meet another program's on the local network: see ownDiscovery below.
#include "engine/core/Engine.h"
#include "engine/net/Discovery.h"
#include "engine/net/NetTypes.h"
#include "support/Game.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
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

// Test programs run side by side, each with its own hosts and guests. A host that no scenario gave a
// discovery port of its own would sit on the game's shared one, and every host and guest would speak
// the game's own handshake: one scenario's guest could be answered by another's host, and a round
// waiting for its own host's answer would wait on the other's. So each test program draws a handshake
// and a discovery port of its own, and the peers it starts inherit both: they find only each other.
const bool ownDiscovery = [] {
    const auto drawnUnlessSet = [](const char* name, auto draw) {
        if (const char* value = std::getenv(name); !value || !*value) setenv(name, std::to_string(draw()).c_str(), 1);
        return std::stoull(std::getenv(name));
    };
    fm::Discovery::setHandshake(drawnUnlessSet("FENMOOR_DISCOVERY_HANDSHAKE", [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }));
    const auto port = drawnUnlessSet("FENMOOR_DISCOVERY_PORT", [] {
        const int free = fm::test::freeLoopbackPort(true);
        return free > 0 ? free : int(fm::net::kDefaultDiscoveryPort);
    });
    fm::Discovery::setPort(static_cast<std::uint16_t>(port));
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
