/*
 * A routine begun at start polls height and tile, and isInWater carries the last answer from check
 * to check, so the splash and the sounds mark a change instead of repeating. A position off the
 * map returns early and leaves that flag as it was.
 */
#include "player/effects/CheckEnterWater.h"

#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

REGISTER_BEHAVIOUR(CheckEnterWater)

namespace {
/// Above this height nothing counts as in the water, whatever the tile.
constexpr float kWaterLine = 0.6f;

void treadWaterSound(vec3 at) {
    SoundManager* sounds = SoundManager::Instance;
    if (sounds && sounds->sounds.treadWater) sounds->playASoundAtPoint(sounds->sounds.treadWater.get(), at, 1, 1);
}

void wake(vec3 at) {
    if (ParticleManager::manage) ParticleManager::manage->waterWakePart(at, 2);
}
} // namespace

void CheckEnterWater::onStart() { startRoutine(watch(), "checkEnterWater"); }

Routine CheckEnterWater::watch() {
    while (true) {
        for (int i = 0; i < 3; ++i) co_await nextFrame();
        checkWater();
    }
}

void CheckEnterWater::checkWater() {
    WorldManager* world = WorldManager::instance();
    if (!world) return;
    const vec3 pos = object().position();
    // The cast drops the fraction before the halving: x = 5.9 becomes 5, then tile 2.
    const int x = static_cast<int>(pos.x) / 2, y = static_cast<int>(pos.z) / 2;
    if (!WorldManager::isPositionOnMap(x, y)) return;
    if (pos.y < kWaterLine && world->waterMap(x, y)) {
        if (!isInWater) {
            if (ParticleManager::manage) ParticleManager::manage->waterSplash(pos, 3);
            treadWaterSound(pos);
            isInWater = true;
        }
        wake(pos);
        return;
    }
    // Reached only when dry, so the flag still being set means the object has just left the water.
    if (!isInWater) return;
    treadWaterSound(pos);
    isInWater = false;
    wake(pos);
}

} // namespace fm
