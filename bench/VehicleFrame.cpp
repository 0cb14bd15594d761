// vehicle_frame_logic_p99_ms: the 99th percentile of a frame's logic (no drawing) while the local
// player drives a pickup flat out for half a minute, weaving left and right and jumping as the running
// figure does, so that it crosses chunk borders at top speed and the chunks keep loading (budget 4 ms).
// Frames are timed by the main thread's own processor time, as the other frame figures are.
#include "Bench.h"
#include "BenchIsland.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "interaction/CharPickUp.h"
#include "player/CharMovement.h"
#include "vehicles/Vehicle.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {
using namespace fm;

double measure() {
    static std::optional<double> done;
    if (done) return *done;
    done = 0.0;
    if (!bench::bootIsland(false, bench::Clock::Stepped)) return *done;
    Network::host(net::kDefaultGamePort + 12);
    Engine::frame(bench::kBenchFrame);
    CharMovement* player = Scene::current().findObjectOfType<CharMovement>();
    if (!player) return *done;
    bench::startOffTheDock(*player);
    for (int i = 0; i < 120; ++i) Engine::frame(bench::kBenchFrame);
    player->unlockClientOnLoad();
    const vec3 at = player->object().position() + player->object().forward() * 3.0f;
    Object* made = Network::spawnNew("TidewaterPickup", at, player->object().rotation(), Network::localConnection());
    Vehicle* car = made ? made->get<Vehicle>() : nullptr;
    auto* seat = player->object().get<CharPickUp>();
    if (!car || !seat) return *done;
    for (int i = 0; i < 10; ++i) Engine::frame(bench::kBenchFrame);
    seat->getInVehicle(*car);
    for (int i = 0; i < 60; ++i) Engine::frame(bench::kBenchFrame);
    Assets::settle(30000);

    std::vector<double> times;
    for (int frame = 0; frame < 1800; ++frame) {
        bench::pressRunKeys(frame);
        const double before = bench::threadMs();
        Engine::frame(bench::kBenchFrame);
        times.push_back(bench::threadMs() - before);
    }
    Input::resetDevices();
    *done = bench::percentile99(times);
    bench::closeIsland();
    return *done;
}

const bool registered = [] {
    fm::bench::add({"vehicle_frame_logic_p99_ms", "ms", [] { return measure(); }});
    return true;
}();

} // namespace
