#include "BenchIsland.h"
#include "Bench.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm::bench {

bool bootIsland(bool drawing, Clock clock) {
    // Every run starts its clock at nought, so that a figure run twice in one program plays the same
    // frames alike (the seeds drawn from the clock included).
    Time::reset();
    Time::setStepped(clock == Clock::Stepped);
    EngineConfig config;
    config.drawing = drawing;
    if (!Engine::init(config)) return false;
    SceneLoader::loadNow("scenes/main.json");
    for (int i = 0; i < 600 && (!GenerateMap::instance() || GenerateMap::instance()->generating || i < 5); ++i)
        Engine::frame(kBenchFrame);
    GenerateMap::instance()->generateNow(2026);
    Network::setPlayerTemplate("Player");
    return true;
}

CharMovement* hostIsland(int portOffset) {
    // Play takes the view from the title's wandering camera, as a game started from the title does: left
    // running, it would carry the view and the chunks shown round it off to wherever it next jumps,
    // leaving the player standing on ground that is no longer there.
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    Network::host(static_cast<std::uint16_t>(portOffset < 0 ? 0 : net::kDefaultGamePort + portOffset));
    NetworkMapSharer::startOnHost();
    if (NetworkNavMesh::nav) Network::spawn(NetworkNavMesh::nav->object());
    Engine::frame(kBenchFrame);
    return Scene::current().findObjectOfType<CharMovement>();
}

void settlePlayerAt(CharMovement& player, vec3 at) {
    player.object().setPosition(at);
    player.MyRigidBody->teleport(at);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
    for (int i = 0; i < 240; ++i) Engine::frame(kBenchFrame);
    player.unlockClientOnLoad();
}

void timedFrame(std::vector<double>& times) {
    const double cpuBefore = threadMs();
    Engine::frame(kBenchFrame);
    times.push_back(threadMs() - cpuBefore);
}

namespace {
double plainPercentile99(std::vector<double> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() * 99 / 100];
}
} // namespace

double percentile99(const std::vector<double>& times) {
    // Five seconds a window: long enough that each window sees every periodic cost of the run (the
    // once-a-second ticks, the spikes of a fight), short enough that a burst of other work on the
    // machine spoils one or two windows and not the median.
    constexpr std::size_t window = 300;
    if (times.size() < 2 * window) return plainPercentile99(times);
    std::vector<double> perWindow;
    for (std::size_t start = 0; start + window <= times.size(); start += window)
        perWindow.push_back(
            plainPercentile99({times.begin() + std::ptrdiff_t(start), times.begin() + std::ptrdiff_t(start + window)}));
    std::sort(perWindow.begin(), perWindow.end());
    const std::size_t n = perWindow.size();
    return n % 2 ? perWindow[n / 2] : (perWindow[n / 2 - 1] + perWindow[n / 2]) / 2;
}

double medianOfRuns(int runs, double failed, const std::function<double()>& run) {
    std::vector<double> figures;
    for (int i = 0; i < runs; ++i) {
        const double figure = run();
        if (figure == failed) return failed;
        figures.push_back(figure);
    }
    if (figures.empty()) return failed;
    std::sort(figures.begin(), figures.end());
    const std::size_t n = figures.size();
    return n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
}

void closeIsland() {
    Network::stop();
    Scene::current().clear();
    Engine::shutdown();
    Time::setStepped(false);
}

void startOffTheDock(CharMovement& player) {
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const WorldManager& world = *WorldManager::instance();
    const vec3 start{dock.x * 2.0f - 30, world.heightMap(dock.x - 15, dock.y) + 3.0f, dock.y * 2.0f - 30};
    player.object().setPosition(start);
    player.MyRigidBody->teleport(start);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
}

void pressRunKeys(int frame) {
    if (frame == 0) Input::simulate("<Keyboard>/w", 1);
    if (frame % 120 == 0) Input::simulate(frame % 240 == 0 ? "<Keyboard>/d" : "<Keyboard>/a", 1);
    if (frame % 120 == 60) Input::simulate(frame % 240 == 60 ? "<Keyboard>/d" : "<Keyboard>/a", 0);
    if (frame % 90 == 45) Input::simulate("<Keyboard>/space", 1);
    if (frame % 90 == 47) Input::simulate("<Keyboard>/space", 0);
}

} // namespace fm::bench
