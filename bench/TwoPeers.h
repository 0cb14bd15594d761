#pragma once
// What the two-process figures share: the shipped main scene booted to its title with the game and
// discovery ports on loopback, frames run until a condition holds on the wall clock, and a second copy of
// the same program started as the guest, whose printed lines the host reads from a pipe while it keeps
// running its own frames.
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/TitleIslandWait.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fm::bench {

/// Runs frames until `done` holds or `seconds` of wall time have passed; whether it held.
inline bool runUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        Engine::frame(1.0f / 60);
    }
    return done();
}

struct PeerPorts {
    std::uint16_t game = 0, discovery = 0;
};

/// Starts the engine on an emptied home folder with the shipped main scene and waits for its title
/// island; the host's game port and the discovery search are set to `ports` on loopback.
inline bool bootToTitle(const std::string& home, PeerPorts ports, bool drawing = false) {
    files::removeAll(home);
    Platform::setPersistentFolder(home);
    EngineConfig config;
    config.drawing = drawing;
    config.width = 1280;
    config.height = 720;
    if (!Engine::init(config)) return false;
    SceneLoader::loadNow("scenes/main.json");
    Discovery::setPort(ports.discovery);
    Discovery::setSearchAddress("127.0.0.1");
    if (!runUntil([] { return TitleIslandWait::islandReady() && CustomNetworkManager::manage; }, 60)) return false;
    CustomNetworkManager::manage->gamePort = ports.game;
    return true;
}

/// True once this guest stands on the host's island, its regeneration over.
inline bool joined() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const GenerateMap* generator = GenerateMap::instance();
    return Network::isClientConnected() && sharer && sharer->localChar && sharer->joinFinished &&
           (!generator || !generator->generating);
}

/// The guest: this program started again with FENMOOR_BENCH_GUEST set, its standard output on a pipe
/// that never blocks the host's frames.
class GuestProcess {
public:
    /// Starts `self` as the guest; false when it could not be started.
    bool start(const char* self) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        setenv("FENMOOR_BENCH_GUEST", "1", 1);
        char* argv[] = {const_cast<char*>(self), nullptr};
        const bool started = posix_spawn(&pid_, self, &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!started) {
            close(fds[0]);
            return false;
        }
        out_ = fds[0];
        fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
        return true;
    }
    ~GuestProcess() {
        if (out_ >= 0) close(out_);
    }

    /// Everything the guest has printed so far.
    const std::string& heard() {
        char buffer[256];
        for (ssize_t n; out_ >= 0 && (n = read(out_, buffer, sizeof buffer)) > 0;)
            heard_.append(buffer, static_cast<std::size_t>(n));
        return heard_;
    }
    /// True once the guest has exited (and been reaped).
    bool ended() {
        int status = 0;
        if (!ended_ && pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
        return ended_;
    }

private:
    pid_t pid_ = 0;
    int out_ = -1;
    bool ended_ = false;
    std::string heard_;
};

} // namespace fm::bench
