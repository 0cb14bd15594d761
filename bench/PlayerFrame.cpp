// frame_logic_p99_ms: the 99th percentile of a frame's logic (no drawing) while the local player runs
// across the island for half a minute, zigzagging over chunk borders so chunks keep loading
// (budget 4 ms); frame_logic_worst_ms: the slowest of those frames (budget 8 ms), which a sound
// rendered or a collision tree baked in the frame that first needs it shows at once. A frame is timed by the main
// thread's own processor time, as the autosave's are, so neither other programs busy on the machine nor the game's
// workers sharing its core count against it; timing begins once the loading worker is idle (the music that starts with
// the island renders there), as the scenario harness waits for it.
#include "Bench.h"
#include "BenchIsland.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "player/CharMovement.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {
using namespace fm;

constexpr float kFrame = 1.0f / 60;

struct Result {
    double p99 = 0, worst = 0;
};

Result measure() {
    static std::optional<Result> done;
    if (done) return *done;
    done = Result{};
    Result& result = *done;
    if (!bench::bootIsland(false, bench::Clock::Stepped)) return result;
    Network::host(net::kDefaultGamePort + 11);
    Engine::frame(kFrame);
    CharMovement* player = Scene::current().findObjectOfType<CharMovement>();
    if (!player) return result;
    bench::startOffTheDock(*player);
    for (int i = 0; i < 120; ++i) Engine::frame(kFrame);
    player->unlockClientOnLoad();
    Assets::settle(30000);

    std::vector<double> times;
    for (int frame = 0; frame < 1800; ++frame) {
        bench::pressRunKeys(frame);
        const double before = bench::threadMs();
        Engine::frame(kFrame);
        times.push_back(bench::threadMs() - before);
    }
    Input::resetDevices();
    result.p99 = bench::percentile99(times);
    result.worst = *std::max_element(times.begin(), times.end());
    bench::closeIsland();
    return result;
}

const bool registered = [] {
    fm::bench::add({"frame_logic_p99_ms", "ms", [] { return measure().p99; }});
    fm::bench::add({"frame_logic_worst_ms", "ms", [] { return measure().worst; }});
    return true;
}();

} // namespace
