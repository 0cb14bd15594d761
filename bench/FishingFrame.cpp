// fishing_frame_logic_p99_ms: the 99th percentile of the host's frame logic (no drawing) while its
// player fishes from a bank (budget 4 ms): the line is out, a fish fights on it and drags the float
// about, a dozen more fish swim in the water and a dozen bugs about the bank, beside the chunk's own
// creatures. Frames are timed on the main thread's own clock from the moment the loading worker is idle.
#include "Bench.h"
#include "BenchIsland.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "tools/fishing/FishingRodCastAndReel.h"
#include "tools/fishing/NetworkFishingRod.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
using namespace fm;

/// Dry land with open water on each of the next twelve tiles east.
bool bank(const WorldManager& w, ivec2 t) {
    if (!WorldManager::isPositionOnMap(t.x, t.y) || !WorldManager::isPositionOnMap(t.x + 12, t.y)) return false;
    if (w.waterMap(t.x, t.y) || w.heightMap(t.x, t.y) < 1 || w.onTileMap(t.x, t.y) > 0) return false;
    for (int k = 1; k <= 12; ++k)
        if (!w.waterMap(t.x + k, t.y) || w.heightMap(t.x + k, t.y) > -1) return false;
    return true;
}

ivec2 findBank(const WorldManager& w, ivec2 from) {
    for (int r = 0; r < 120; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if ((std::abs(dx) == r || std::abs(dy) == r) && bank(w, from + ivec2(dx, dy)))
                    return from + ivec2(dx, dy);
    return ivec2(-1);
}

void frames(int n) {
    for (int i = 0; i < n; ++i) Engine::frame(bench::kBenchFrame);
}

AnimalAI* creatureAt(int kind, vec3 at) {
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    return nav ? nav->SpawnAnAnimalOnTile(kind * 10, static_cast<int>(std::lround(at.x / 2)),
                                          static_cast<int>(std::lround(at.z / 2)))
               : nullptr;
}

double measure() {
    if (!bench::bootIsland(false)) return 999;
    CharMovement* player = bench::hostIsland(19);
    if (!player) return 999;
    const WorldManager& world = *WorldManager::instance();
    const ivec2 at = findBank(world, GenerateMap::instance()->landmarks.startingDockPosition);
    if (at == ivec2(-1)) return 999;
    const vec3 start{at.x * 2.0f, world.heightMap(at.x, at.y) + 1.5f, at.y * 2.0f};
    player->object().setRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));
    bench::settlePlayerAt(*player, start);

    // The rod in hand, a full cast out over the water.
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)].updateSlotContentsAndRefresh(
        pockets.idOfKey("fishingRod"), 150);
    pockets.equipNewSelectedSlot();
    frames(30);
    NetworkFishingRod* rod = player->get<NetworkFishingRod>();
    if (!rod) return 999;
    Input::simulate("<Mouse>/leftButton", 1);
    frames(150);
    Input::simulate("<Mouse>/leftButton", 0);
    frames(120);
    FishingRodCastAndReel* held = rod->connectedFishingRod.get();
    if (!held || !held->castComplete) return 999;

    // Company in the water and on the bank.
    const vec3 bobber = held->bobber->position();
    for (int i = 0; i < 12; ++i) {
        creatureAt(1, vec3(bobber.x - 6 + static_cast<float>(i), 0, bobber.z + static_cast<float>(i % 3) * 2 - 2));
        creatureAt(2, start + vec3(-4 + static_cast<float>(i % 4) * 2, 0, -3 + static_cast<float>(i / 4) * 2));
    }
    // A fish bites and is struck.
    AnimalAI* biter = creatureAt(1, bobber + vec3(0.5f, 0, 0));
    if (!biter) return 999;
    rod->biteLine(biter->netId());
    frames(5);
    Input::simulate("<Mouse>/leftButton", 1);
    frames(2);
    Input::simulate("<Mouse>/leftButton", 0);
    frames(5);
    if (rod->fishOnLine.get() < 0) return 999;
    Assets::settle(30000);

    // The fight: the fish pulls and rests and drags the float while the player lets the line run.
    std::vector<double> times;
    int fighting = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        bench::timedFrame(times);
        fighting += rod->fishOnLine.get() >= 0 ? 1 : 0;
    }
    std::fprintf(stderr, "fishing: a fish on the line for %d of 1800 frames\n", fighting);
    const double figure = fighting >= 900 ? bench::percentile99(times) : 999;
    bench::closeIsland();
    return figure;
}

const bool registered = [] {
    fm::bench::add({"fishing_frame_logic_p99_ms", "ms", [] { return measure(); }});
    return true;
}();

} // namespace
