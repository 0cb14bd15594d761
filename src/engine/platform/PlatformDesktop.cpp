// The desktop side of the platform: handing addresses and folders to the desktop's opener without a
// shell, quitting, and turning SIGTERM into "app paused" followed by a clean stop.
#include "engine/platform/Platform.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/platform/Http.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fm {
namespace {
std::string opener = "xdg-open";
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int) { stopSignal = 1; }

/// Runs `program argument` detached: the grandchild is adopted by init, so no zombie stays behind,
/// and the argument reaches it as one word, never through a shell.
bool launch(const std::string& program, const std::string& argument) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() != 0) _exit(0);
        setsid();
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        const char* args[] = {program.c_str(), argument.c_str(), nullptr};
        execvp(args[0], const_cast<char* const*>(args));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool allowedAddress(const std::string& address) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (address.rfind(scheme, 0) == 0) return address.size() > std::string_view(scheme).size();
    return false;
}

/// Applies the engine config's folders; at the start of each frame delivers web answers, and stop signals
/// as an app pause.
class PlatformModule final : public EngineModule {
public:
    std::string_view name() const override { return "platform"; }
    int order() const override { return -200; }

    bool init(const EngineConfig& config) override {
        if (!config.dataFolder.empty()) Assets::setDataFolder(config.dataFolder);
        if (!config.persistentFolder.empty()) Platform::setPersistentFolder(config.persistentFolder);
        if (!Assets::found()) {
            log::error("the data folder was not found; put data/ beside the program or name it in FENMOOR_DATA");
            return false;
        }
        stopSignal = 0;
        std::signal(SIGTERM, onStopSignal);
        std::signal(SIGINT, onStopSignal);
        return true;
    }

    void shutdown() override {
        Http::stop();
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }

    void beginFrame() override {
        Http::deliver();
        if (!stopSignal) return;
        stopSignal = 0;
        Platform::deliverAppPause(true);
        Platform::quit();
    }
};
REGISTER_ENGINE_MODULE(PlatformModule)
} // namespace

bool Platform::openAddress(const std::string& address) {
    if (!allowedAddress(address)) {
        log::warn("refused to open '{}': only web and mail addresses are opened", address);
        return false;
    }
    return launch(opener, address);
}

bool Platform::showFolder(const std::string& folder) {
    if (!files::isFolder(folder)) {
        log::warn("cannot show '{}': it is not a folder", folder);
        return false;
    }
    return launch(opener, folder);
}

void Platform::setOpener(std::string program) { opener = std::move(program); }

void Platform::quit() { Engine::quit(); }

void Platform::deliverAppPause(bool paused) {
    Scene::current().appPause(paused);
    // A paused app may never come back: what the player set must be on disk by now.
    if (paused) guarded("saving preferences", [] { Preferences::flush(); });
}

} // namespace fm
