// vehicle_frame_logic_p99_ms: the 99th percentile of a frame's logic (no drawing) while the local
// player drives a pickup flat out for half a minute, steering round the sea, the cliffs and the
// trees it sees coming, so that it crosses chunk borders at top speed and the chunks keep loading (budget 4 ms).
// Frames are timed by the main thread's own processor time, as the other frame figures are. The drive
// must really be one: unless the pickup spends at least half the frames on dry land at 80 % or more of
// its top speed, the figure would flatter the game and is reported as failing.
#include "Bench.h"
#include "BenchIsland.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "interaction/CharPickUp.h"
#include "player/CharMovement.h"
#include "vehicles/ControlVehicle.h"
#include "vehicles/Vehicle.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <cstdio>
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
    // Inland, where the roads are long: the driest, flattest ground nearest the island's middle.
    if (const WorldManager* world = WorldManager::instance()) {
        ivec2 best(-1);
        for (int r = 0; r < 200 && best.x < 0; r += 2)
            for (int dx = -r; dx <= r && best.x < 0; dx += 2)
                for (int dy = -r; dy <= r && best.x < 0; dy += 2) {
                    const ivec2 t(500 + dx, 500 + dy);
                    bool open = true;
                    for (int k = -5; k <= 5 && open; ++k)
                        for (int j = -5; j <= 5 && open; ++j) {
                            const int x = t.x + k, y = t.y + j, on = world->onTileMap(x, y);
                            const TileObjectSettings* rules = on > 0 ? world->settingsOf(on) : nullptr;
                            open = !world->waterMap(x, y) && (on <= 0 || (rules && rules->isGrass)) &&
                                   world->heightMap(x, y) == world->heightMap(t.x, t.y);
                        }
                    if (open) best = t;
                }
        if (best.x >= 0) {
            const vec3 start(2.0f * best.x, world->heightMap(best.x, best.y) + 1.0f, 2.0f * best.y);
            player->object().setPosition(start);
            player->MyRigidBody->teleport(start);
            if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
        }
    }
    for (int i = 0; i < 120; ++i) Engine::frame(bench::kBenchFrame);
    player->unlockClientOnLoad();
    const vec3 at = player->object().position() + player->object().forward() * 3.0f;
    Object* made = Network::spawnNew("TidewaterPickup", at, player->object().rotation(), Network::localConnection());
    Ref<Vehicle> car = made ? made->get<Vehicle>() : nullptr;
    auto* seat = player->object().get<CharPickUp>();
    if (!car || !seat) return *done;
    for (int i = 0; i < 10; ++i) Engine::frame(bench::kBenchFrame);
    seat->getInVehicle(*car);
    for (int i = 0; i < 60; ++i) Engine::frame(bench::kBenchFrame);
    Assets::settle(30000);

    // Flat out on land: on a dry tile, at 80 % of the top speed or more.
    const auto flatOutOnLand = [&] {
        if (!car) return false;
        const vec3 at = car->object().position();
        const ControlVehicle* control = car->object().get<ControlVehicle>();
        const ivec2 tile = Vehicle::truncatedTile(at);
        const WorldManager* world = WorldManager::instance();
        const bool land = world && WorldManager::isPositionOnMap(tile.x, tile.y) && !world->waterMap(tile.x, tile.y);
        return land && control && control->speed >= control->maxSpeed * 0.8f;
    };
    // The driver's eye, outside the timed frame: how far the way runs clear along a heading, short of
    // the sea, the map's edge, a rise or drop of a unit or more, or anything standing but grass.
    const auto clearFor = [&](float yawOffset) {
        const WorldManager* world = WorldManager::instance();
        if (!car || !world) return 0.0f;
        const vec3 at = car->object().position();
        const ivec2 here = Vehicle::truncatedTile(at);
        if (!WorldManager::isPositionOnMap(here.x, here.y)) return 0.0f;
        const vec3 dir = glm::angleAxis(glm::radians(yawOffset), vec3(0, 1, 0)) * car->object().forward();
        for (float reach = 3; reach <= 30; reach += 1.5f) {
            const ivec2 t = Vehicle::truncatedTile(at + dir * reach);
            if (!WorldManager::isPositionOnMap(t.x, t.y) || world->waterMap(t.x, t.y) ||
                std::abs(world->heightMap(t.x, t.y) - world->heightMap(here.x, here.y)) >= 1)
                return reach;
            const int on = world->onTileMap(t.x, t.y);
            const TileObjectSettings* rules = on > 0 ? world->settingsOf(on) : nullptr;
            if (rules && !rules->isGrass) return reach;
        }
        return 30.0f;
    };
    std::vector<double> times;
    int flatOut = 0;
    // Keys held outside the timed frames: the throttle (forward, or back out of a dead end for a
    // moment) and the steering.
    const char* throttle = nullptr;
    const char* steering = nullptr;
    const auto hold = [](const char*& held, const char* want) {
        if (want == held) return;
        if (held) Input::simulate(held, 0);
        if (want) Input::simulate(want, 1);
        held = want;
    };
    int backing = 0, stuck = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        const float left = clearFor(-40), ahead = clearFor(0), right = clearFor(40);
        // Held up by something the grids do not show (a fence, a creature): it backs off as well.
        const ControlVehicle* control = car ? car->object().get<ControlVehicle>() : nullptr;
        stuck = backing == 0 && control && std::abs(control->speed) < 2 ? stuck + 1 : 0;
        if (backing == 0 && (ahead < 6 || stuck > 30)) backing = 50;
        if (backing > 0) {
            // Reversing turns the other way: the nose swings toward the clearer side.
            --backing;
            hold(throttle, "<Keyboard>/s");
            hold(steering, left > right ? "<Keyboard>/d" : "<Keyboard>/a");
        } else {
            hold(throttle, "<Keyboard>/w");
            hold(steering, ahead >= 12 ? nullptr : left > right ? "<Keyboard>/a" : "<Keyboard>/d");
        }
        const double before = bench::threadMs();
        Engine::frame(bench::kBenchFrame);
        times.push_back(bench::threadMs() - before);
        flatOut += flatOutOnLand() ? 1 : 0;
    }
    Input::resetDevices();
    std::fprintf(stderr, "vehicle: flat out on dry land for %d of 1800 frames\n", flatOut);
    *done = flatOut >= 900 ? bench::percentile99(times) : 999;
    bench::closeIsland();
    return *done;
}

const bool registered = [] {
    fm::bench::add({"vehicle_frame_logic_p99_ms", "ms", [] { return measure(); }});
    return true;
}();

} // namespace
