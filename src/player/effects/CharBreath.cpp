/*
 * Two routes lead to a puff. With autoBreath set, enabling subscribes to the day change and
 * schedules a first check, and both end in startBreathOnColdDay, which restarts or drops the
 * breathing loop by the season's average. That loop and the animation event share takeBreathAnim,
 * which needs a head position and a particle manager.
 */
#include "player/effects/CharBreath.h"

#include "engine/scene/Registry.h"
#include "generation/island/GenerateMap.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

namespace fm {

REGISTER_BEHAVIOUR(CharBreath)

namespace {
/// Days of a season averaging below this are cold enough to breathe visibly at all.
constexpr float kColdSeason = 21;
/// Breath shows where the camera's temperature is at most this.
constexpr int kColdPlace = 11;

// Without a clock the fallback of 25 lies above kColdSeason, so no loop starts.
float seasonTemperature() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->seasonAverageTemp() : 25; }
} // namespace

void CharBreath::onEnable() {
    if (!breathingPos) breathingPos = object().findDeep("Head"); // a built body names its head
    if (!autoBreath) return;
    if (WorldManager* world = WorldManager::instance())
        dayChange = world->changeDayEvent.subscribe(this, [this] { startBreathOnColdDay(); });
    startRoutine(firstCheck(), "breathCheck");
}

void CharBreath::onDisable() {
    // A dayChange of 0 stands for no subscription; clearing it below keeps a second disable from
    // unsubscribing again.
    if (!autoBreath || !dayChange) return;
    if (WorldManager* world = WorldManager::instance()) world->changeDayEvent.unsubscribe(dayChange);
    dayChange = 0;
}

bool CharBreath::onAnimationEvent(std::string_view name, int) {
    if (name != "takeBreathAnim") return false;
    takeBreathAnim();
    return true;
}

void CharBreath::takeBreathAnim() {
    if (breathingPos && ParticleManager::manage) ParticleManager::manage->breathParticleAtPos(*breathingPos);
}

Routine CharBreath::firstCheck() {
    co_await seconds(4);
    startBreathOnColdDay();
}

void CharBreath::startBreathOnColdDay() {
    // Stopping first keeps repeated day changes from stacking loops, and on a warm day nothing
    // replaces the old one.
    stopRoutine(breathRoutine);
    if (seasonTemperature() < kColdSeason) breathRoutine = startRoutine(breathe(), "breath");
}

Routine CharBreath::breathe() {
    while (true) {
        co_await seconds(3.45);
        // Fetched anew each round, so a missing map or camera skips one puff and the loop goes on.
        const GenerateMap* map = GenerateMap::instance();
        const CameraController* cam = CameraController::control;
        if (map && cam && map->getPlaceTemperature(cam->object().position(), seasonTemperature()) <= kColdPlace)
            takeBreathAnim();
    }
}

} // namespace fm
