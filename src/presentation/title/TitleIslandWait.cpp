/*
 * Covers the title with the loading screen until the island and its chunks are in place, or until
 * the chunk wait runs out. One coroutine, started in onStart, polls the generator and the chunk
 * loader each frame. The static methods only read those two, so progress and readiness hold no
 * state here.
 */
#include "presentation/title/TitleIslandWait.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "generation/island/GenerateMap.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "ui/fades/FadeBlackness.h"
#include "ui/loading/LoadingScreen.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {

namespace {
bool islandBuilt() {
    const GenerateMap* generator = GenerateMap::instance();
    return generator && !generator->generating && generator->progress >= 1;
}

float chunksShare() {
    const ChunkLoader* loader = ChunkLoader::instance();
    if (!loader) return 1;
    const int side = loader->getChunkDistance() * 2;
    // Counts chunks whose object is active against a square of twice the chunk distance. A
    // distance of 4 gives 8 * 8 = 64, so 48 active chunks return 0.75. The floor of 1 keeps a zero
    // distance from dividing by zero.
    int shown = 0;
    for (const Chunk* chunk : loader->chunksInUse()) shown += chunk->object().activeSelf();
    return std::min(1.0f, float(shown) / float(std::max(1, side * side)));
}
} // namespace

float TitleIslandWait::progress() {
    const GenerateMap* generator = GenerateMap::instance();
    if (!generator) return 1;
    // Generator progress is doubled and capped: 0.25 shows as 0.4, and from 0.5 on the bar holds
    // at 0.8 until the island is built.
    if (!islandBuilt()) return std::min(generator->progress * 2, 1.0f) * 0.8f;
    return 0.8f + 0.2f * chunksShare();
}

bool TitleIslandWait::islandReady() { return islandBuilt() && chunksShare() >= 1; }

void TitleIslandWait::onStart() { startRoutine(waitForIsland(), "waitForIsland"); }

Routine TitleIslandWait::waitForIsland() {
    if (loadingScreen) loadingScreen->appear("Shaping the island...", true);
    if (loadingScreen && loadingScreen->blackness) loadingScreen->blackness->setBlack();
    double builtAt = -1;
    while (!islandReady()) {
        if (loadingScreen) loadingScreen->showPercentage(progress());
        // The clock starts once the island is built, so slow generation uses up none of the chunk
        // wait.
        if (islandBuilt() && builtAt < 0) builtAt = Time::unscaledTime();
        if (builtAt >= 0 && Time::unscaledTime() - builtAt > chunkWaitLimit) break;
        co_await nextFrame();
    }
    if (loadingScreen) {
        loadingScreen->showPercentage(1);
        loadingScreen->completed();
        loadingScreen->disappear();
    }
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->finishLoading();
}

REGISTER_BEHAVIOUR(TitleIslandWait)

} // namespace fm
