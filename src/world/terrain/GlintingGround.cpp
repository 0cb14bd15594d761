/*
 * Makes glinting sand sparkle by counting a chunk's glinting tiles, picking one at random and
 * emitting a single particle just above it. Each frame only runs down a wait; when that ends, the
 * chunk is scanned once to count and once more to find the picked tile. Every exit after that
 * point has set a new wait first, so an empty or distant chunk is not rescanned each frame.
 */
#include "world/terrain/GlintingGround.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(GlintingGround)

namespace {
RandomSource& winks() {
    static RandomSource source(0x51a7);
    return source;
}
} // namespace

// When both pointers are given, also reports the tile whose zero-based place in scan order equals
// `pick`, and leaves them untouched if there is none. With three glinting tiles and a pick of 1,
// the second one met is reported and 3 is returned.
int GlintingGround::glintsInChunk(int chunkX, int chunkY, int* pickedX, int* pickedY, int pick) {
    const WorldManager* w = WorldManager::instance();
    if (!w) return 0;
    int count = 0;
    for (int dy = 0; dy < WorldManager::chunkSize; ++dy)
        for (int dx = 0; dx < WorldManager::chunkSize; ++dx) {
            const int x = chunkX + dx, y = chunkY + dy;
            if (!WorldManager::isPositionOnMap(x, y) || w->tileTypeMap(x, y) != BuriedManager::kGlintingSand) continue;
            if (count == pick && pickedX && pickedY) {
                *pickedX = x;
                *pickedY = y;
            }
            ++count;
        }
    return count;
}

void GlintingGround::onFrame() {
    wait_ -= Time::delta();
    if (wait_ > 0) return;
    const Chunk* chunk = object().get<Chunk>();
    const WorldManager* w = WorldManager::instance();
    ParticleManager* particles = ParticleManager::manage;
    if (!chunk || !w || !particles || chunk->showingChunkX < 0) {
        wait_ = kTwinkleEvery;
        return;
    }
    const int count = glintsInChunk(chunk->showingChunkX, chunk->showingChunkY);
    // Leaving here also keeps the division by `count` below from meeting zero.
    if (count == 0) {
        wait_ = kTwinkleEvery * 4; // nothing here to glint: look again now and then
        return;
    }
    // The more glinting tiles, the busier the sparkle, each tile twinkling a few times a second.
    wait_ = winks().range(0.5f, 1.5f) * kTwinkleEvery / static_cast<float>(std::min(count, 4));
    int x = -1, y = -1;
    glintsInChunk(chunk->showingChunkX, chunk->showingChunkY, &x, &y, winks().range(0, count));
    if (x < 0) return;
    const float ox = winks().range(-0.8f, 0.8f);
    const float oz = winks().range(-0.8f, 0.8f);
    // A tile is 2 units wide and centred on (2x, 2y), so an offset of up to 0.8 keeps the fleck
    // inside it.
    const vec3 at(2.0f * x + ox, static_cast<float>(w->heightMap(x, y)) + 0.08f, 2.0f * y + oz);
    if (!CameraController::withinOf(at, kSeenWithin)) return;
    // Mostly a fleck of light; now and then the coin catches the sun full and flares.
    const bool flare = winks().range(0, 5) == 0;
    if (ParticleManager::Emitter glint = particles->find(flare ? "sandGlintFlare" : "sandGlint"))
        particles->emitParticleAtPosition(glint, at, 1);
}

} // namespace fm
