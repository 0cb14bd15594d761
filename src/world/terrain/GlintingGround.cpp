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

namespace fm {

REGISTER_BEHAVIOUR(GlintingGround)

namespace {
RandomSource& winks() {
    static RandomSource source(0x51a7);
    return source;
}
} // namespace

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
    wait_ = winks().range(0.25f, 0.7f);
    const Chunk* chunk = object().get<Chunk>();
    const WorldManager* w = WorldManager::instance();
    ParticleManager* particles = ParticleManager::manage;
    if (!chunk || !w || !particles || chunk->showingChunkX < 0) return;
    const int count = glintsInChunk(chunk->showingChunkX, chunk->showingChunkY);
    if (count == 0) return;
    int x = -1, y = -1;
    const int pick = winks().range(0, count);
    glintsInChunk(chunk->showingChunkX, chunk->showingChunkY, &x, &y, pick);
    if (x < 0) return;
    const float ox = winks().range(-0.5f, 0.5f);
    const float oz = winks().range(-0.5f, 0.5f);
    const vec3 at(2.0f * x + ox, static_cast<float>(w->heightMap(x, y)) + 0.08f, 2.0f * y + oz);
    if (!CameraController::withinOf(at, kSeenWithin)) return;
    if (ParticleManager::Emitter glint = particles->find("sandGlint")) particles->emitParticleAtPosition(glint, at, 4);
}

} // namespace fm
