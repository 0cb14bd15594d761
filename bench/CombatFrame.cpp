// combat_frame_logic_p99_ms: the 99th percentile of the host's frame logic (no drawing) during a fight
// against six hostile creatures round the player (budget 4 ms): two boars and an alpha of each other
// kind set on the player, with spit flying and spikes bursting every second. Frames are timed on the
// main thread's own clock from the moment the loading worker is idle; the figure is the median of three
// fights, each from a fresh boot.
#include "Bench.h"
#include "BenchIsland.h"
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/AnimalAltAttack.h"
#include "animals/combat/Damageable.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using namespace fm;

/// One fight from a fresh boot: its figure, or 999 when the engine would not start or the fight never
/// came about.
double fight() {
    if (!bench::bootIsland(false, bench::Clock::Stepped)) return 999;
    CharMovement* player = bench::hostIsland(17);
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (!player || !nav) {
        bench::closeIsland();
        return 999;
    }
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 field{dock.x - 12, dock.y};
    const WorldManager& world = *WorldManager::instance();
    bench::settlePlayerAt(*player, {field.x * 2.0f, world.heightMap(field.x, field.y) + 2.0f, field.y * 2.0f});

    // Six fighters in a ring round the player, every one set on it.
    const int codes[] = {260, 260, 240, 250, 200, 140};
    const ivec2 offsets[] = {{4, 0}, {-4, 0}, {0, 4}, {0, -4}, {3, 3}, {-3, -3}};
    std::vector<Ref<AnimalAI>> fighters;
    for (int i = 0; i < 6; ++i)
        if (AnimalAI* a = nav->SpawnAnAnimalOnTile(codes[i], field.x + offsets[i].x, field.y + offsets[i].y))
            fighters.emplace_back(a);
    for (int i = 0; i < 60; ++i) Engine::frame(bench::kBenchFrame);
    Damageable& health = *player->get<Damageable>();
    const auto setOn = [&] {
        for (const Ref<AnimalAI>& a : fighters)
            if (a && a->attacks && !a->attacks->hasTarget()) a->setCurrentlyAttacking(&player->object());
    };
    setOn();
    Assets::settle(30000);

    std::vector<double> times;
    int targeting = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        // Outside the timed frame: the player is kept on its feet and the fight kept going.
        health.health = health.maxHealth;
        if (frame % 60 == 0) {
            setOn();
            for (const Ref<AnimalAI>& a : fighters)
                if (a)
                    for (AnimalAltAttack* alt : a->object().getAll<AnimalAltAttack>()) {
                        if (alt->aOESpawn == "SpikeEruption") alt->spawnAOEObject(frame);
                        if (alt->fireProjectile && NetworkMapSharer::Instance)
                            NetworkMapSharer::Instance->fireProjectile(alt->projectileId, a->object(),
                                                                       a->object().forward());
                    }
        }
        bench::timedFrame(times);
        if (frame % 30 == 0) targeting = std::max(targeting, player->beingTargetedBy.get());
    }
    const double figure = bench::percentile99(times);
    std::fprintf(stderr, "combat: %zu fighters, at most %d on the player at once, %.3f ms\n", fighters.size(),
                 targeting, figure);
    // Without the fight the figure would flatter the game: it is reported as failing.
    const bool fought = fighters.size() == 6 && targeting >= 4;
    fighters.clear();
    bench::closeIsland();
    return fought ? figure : 999;
}

double measure() { return bench::medianOfRuns(3, 999, fight); }

const bool registered = [] {
    fm::bench::add({"combat_frame_logic_p99_ms", "ms", [] { return measure(); }});
    return true;
}();

} // namespace
