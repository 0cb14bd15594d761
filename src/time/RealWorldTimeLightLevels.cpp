// Where the shared game is: the clock carries the mine level, whether the players are in the mine and
// whether they are on the visiting island. Their hooks switch the sky and sound between the surface and
// the mine, and a routine that runs while the players are away from the island makes midnight there
// dangerous: spores, a rumbling mine, and a point of health lost every little while outdoors.
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/map/MapIcon.h"
#include "time/RealWorldTimeLight.h"
#include "time/light/SkyLighting.h"
#include "time/weather/WeatherManager.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {

WorldArea RealWorldTimeLight::GetCurrentMapArea() const {
    if (underGround) return WorldArea::UNDERGROUND;
    if (offIsland) return WorldArea::OFF_ISLAND;
    return WorldArea::MAIN_ISLAND;
}

void RealWorldTimeLight::onMineLevelChange(const std::int32_t&, const std::int32_t&) { mineLevelChangeEvent.raise(); }

void RealWorldTimeLight::onRain(bool) {
    if (WeatherManager* weather = WeatherManager::Instance) weather->rainMgr.UpdateRain();
}

void RealWorldTimeLight::onUnderGround(const bool& old, const bool& newUnderground) {
    WeatherManager* weather = WeatherManager::Instance;
    CameraController* camera = CameraController::control;
    if (newUnderground) {
        if (mineRoof) mineRoof->setActive(true);
        if (weather) weather->rainMgr.UpdateRain();
        if (clouds) clouds->setActive(false);
        if (camera) camera->landAmbienceMax = 0.25f;
    } else {
        if (clouds) clouds->setActive(!(weather && weather->IsOvercast()));
        if (mineRoof) mineRoof->setActive(false);
        if (old && weather) weather->CheckIfHasAlreadyRainedTodayAndWaterCropsOnLevelChange();
    }
    onDayNightChange.raise();
    // The light changes with the level at once, not at the next hour: dark and fogged below.
    if (SkyLighting::sky && old != newUnderground) SkyLighting::sky->moveSunAndLighting();
    if (camera) {
        const ChunkLoader* loader = ChunkLoader::instance();
        camera->updateDepthOfFieldAndFog(loader ? loader->getChunkDistance() : 4);
        if (camera->undergroundSoundZone) camera->undergroundSoundZone->setActive(newUnderground);
    }
    if (underGround && !undergroundLateRoutine.running())
        undergroundLateRoutine = startRoutine(undergroundTimerRoutine(), "undergroundTimerRoutine");
}

void RealWorldTimeLight::OnMoveBetweenIsland(const bool& oldValue, const bool& newValue) {
    if (oldValue && !newValue)
        if (WeatherManager* weather = WeatherManager::Instance)
            weather->CheckIfHasAlreadyRainedTodayAndWaterCropsOnLevelChange();
    onDayNightChange.raise();
    if (offIsland && !undergroundLateRoutine.running())
        undergroundLateRoutine = startRoutine(undergroundTimerRoutine(), "undergroundTimerRoutine");
}

Routine RealWorldTimeLight::undergroundTimerRoutine() {
    float hurtTimer = 0, rumbleTimer = 0;
    float rumbleEvery = Random::range(5.0f, 10.0f);
    bool rumbledAt23 = false, rumbledAtHalfPast = false;
    const auto showSpores = [this](bool shown) {
        if (mineSporeParticles && mineSporeParticles->activeSelf() != shown) mineSporeParticles->setActive(shown);
    };
    while (underGround || offIsland) {
        const int hour = currentHour.get();
        if (hour == 23 && !rumbledAt23) {
            rumbledAt23 = true;
            startRoutine(playSoundAndShakeScreen(), "mineRumble");
        }
        if (hour == 23 && currentMinute >= 30 && !rumbledAtHalfPast) {
            rumbledAtHalfPast = true;
            startRoutine(playSoundAndShakeScreen(), "mineRumble");
        }
        if (hour != 0) {
            showSpores(false);
        } else {
            const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
            const CharMovement* me = sharer ? sharer->localChar.get() : nullptr;
            showSpores(me && me->object().position().y > kOutdoorsAbove);
            if (isServer()) {
                if (hurtTimer >= kMidnightHurtSeconds) {
                    hurtTimer = 0;
                    if (const NetworkNavMesh* nav = NetworkNavMesh::nav)
                        for (const Ref<CharMovement>& player : nav->charMovementConnected)
                            if (player && player->object().position().y > kOutdoorsAbove)
                                if (auto* body = player->get<Damageable>()) body->changeHealth(-1);
                } else {
                    hurtTimer += Time::delta();
                }
                rumbleTimer += Time::delta();
                if (rumbleTimer >= rumbleEvery) {
                    RPCMinesRumble();
                    rumbleTimer = 0;
                    rumbleEvery = Random::range(5.0f, 10.0f);
                }
            }
        }
        co_await nextFrame();
    }
    showSpores(false);
}

void RealWorldTimeLight::onMinesRumble() { startRoutine(playSoundAndShakeScreen(), "mineRumble"); }

// In the mine the ground shakes with the rumble; on the visiting island it is only heard.
Routine RealWorldTimeLight::playSoundAndShakeScreen() {
    if (!underGround && !offIsland) co_return;
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* rumble = sounds->find(rumbleSound)) sounds->play2DSound(rumble);
    float timer = 2.5f;
    while (timer > 0 && underGround) {
        timer -= Time::delta();
        if (CameraController* camera = CameraController::control) camera->shakeScreenMax(timer / 10, 0.15f);
        co_await nextFrame();
    }
}

} // namespace fm
