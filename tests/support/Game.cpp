#include "support/Game.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/storage/KeyValueFile.h"
#include "engine/storage/Preferences.h"
#include "support/FrameTrace.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdint>
#include <cstdio>
#include <netinet/in.h>
#include <random>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace fm::test {
namespace {
/// Removes everything the previous game left, kept objects included.
void clearEverything() {
    for (Object* root : Scene::current().roots()) root->destroy();
    Scene::current().processDestroys();
    Scene::current().clear();
}
} // namespace

Game::Game(GameOptions options) : options_(std::move(options)), home_(std::make_unique<TempFolder>()) {
    clearEverything();
    Time::reset();
    Time::setStepped(true);
    Platform::setPersistentFolder(options_.home.empty() ? home_->path() : options_.home);
    Platform::setSystemLanguage(options_.language);
    Platform::setLocalTime(options_.year, options_.month, options_.day, options_.hour);
    Preferences::reload();
    KeyValueFile::forgetAll();
    // The boot step switches the log off, as the game does; reported faults still reach the test's output.
    log::setListener([](log::Level level, std::string_view text) {
        if (level == log::Level::Error && !log::enabled() && text.substr(0, 9) == "fault in ")
            std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(text.size()), text.data());
    });
    EngineConfig config;
    config.drawing = options_.drawing;
    if (!Engine::init(config)) throw std::runtime_error("the engine did not start (see the message above)");
    SceneLoader::loadNow(options_.scene);
}

Game::~Game() {
    Input::resetDevices();
    Engine::shutdown();
    clearEverything();
    log::setEnabled(true);
    log::setListener(nullptr);
    Platform::setClock(std::nullopt);
    Platform::setSystemLanguage(std::nullopt);
    Time::setStepped(false);
    Preferences::reload();
    KeyValueFile::forgetAll();
}

void Game::step(int n) {
    for (int i = 0; i < n; ++i) {
        if (options_.frame)
            options_.frame(true);
        else
            Engine::frame(options_.frameSeconds);
        traceFrame();
        ++frames_;
        lastFrameDrawn_ = true;
    }
}

void Game::stepUnseen(int n) {
    for (int i = 0; i < n; ++i) {
        if (options_.frame)
            options_.frame(false);
        else
            Engine::frame(options_.frameSeconds, false);
        traceFrame();
        ++frames_;
        lastFrameDrawn_ = false;
    }
}

bool Game::waitForUnseen(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        stepUnseen();
    }
    return condition();
}

bool Game::waitFor(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        step();
    }
    return condition();
}

bool Game::waitForScene(const std::string& address, int maxFrames) {
    return waitFor([&] { return SceneLoader::currentAddress() == address; }, maxFrames);
}

Object* Game::find(const std::string& name) const { return Scene::current().findByName(name); }

const std::string& Game::home() const { return options_.home.empty() ? home_->path() : options_.home; }

namespace {
/// Whether a loopback socket of the kind can be bound to `port` now.
bool bindable(int port, bool udp) {
    int fd = socket(AF_INET, udp ? SOCK_DGRAM : SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    close(fd);
    return free;
}

/// The first port of the range the system hands out to outgoing connections and to binds of port 0.
int firstEphemeralPort() {
    int low = 32768, high = 60999;
    if (std::FILE* f = std::fopen("/proc/sys/net/ipv4/ip_local_port_range", "r")) {
        if (std::fscanf(f, "%d %d", &low, &high) != 2) low = 32768;
        std::fclose(f);
    }
    return low;
}
} // namespace

int freeLoopbackPort(bool udp) {
    // Drawn below the range the system gives out by itself: a port found free there and let go stays
    // free until the game binds it, whereas one from that range may meanwhile become the source port of
    // another test's connection. The draw is the process's own, so tests side by side seldom meet.
    static std::mt19937 draw(static_cast<std::uint32_t>(std::random_device{}() ^ static_cast<unsigned>(getpid())));
    const int low = 20000, high = std::max(low + 1000, firstEphemeralPort());
    for (int tries = 0; tries < 500; ++tries) {
        const int port = low + static_cast<int>(draw() % static_cast<unsigned>(high - low));
        if (bindable(port, udp)) return port;
    }
    return 0;
}

} // namespace fm::test
