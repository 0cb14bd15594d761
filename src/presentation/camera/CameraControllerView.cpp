// What the view looks and sounds like around the player: fog and depth of field by view distance,
// the far blur, and the river, ocean and land ambience that follows the water the loader counts.
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Environment.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "residents/ConversationManager.h"
#include "time/RealWorldTimeLight.h"
#include "ui/windows/blurOnOpen.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {

void CameraController::updateDepthOfFieldAndFog(int n) {
    normalFogDistance = 20.0f * n - 20;
    view.sceneFogStart = 0;
    farPlaneNo = (n - 4) * -1.9f + 7.6f;
    if (RealWorldTimeLight::time && RealWorldTimeLight::time->underGround) {
        // The mine's dark closes in a few steps beyond the player.
        view.screenFogStart = 15;
        view.sceneFogOn = true;
        view.sceneFogEnd = 40;
        view.waterFogDistance = 25;
    } else {
        view.screenFogStart = std::min(foggyDayRollInDistance, normalFogDistance);
        view.sceneFogOn = foggyDayRollInDistance < normalFogDistance;
        // Fog rolled in close also thickens close: a foggy day hides what lies a few dozen steps away.
        view.sceneFogEnd = std::min(normalFogDistance + 25, foggyDayRollInDistance * 4 + 20);
        view.waterFogDistance = 25.0f * n;
    }
    view.farPlane = farPlaneNo;
}

void CameraController::doDepthOfFieldBlur() {
    float dt = Time::fixedDelta();
    float& radius = view.farBlurRadius;
    if (ConversationManager::IsConversationActive() && !conversationCam) {
        radius = 10;
        return;
    }
    if (aimCamOn) {
        radius = std::clamp(radius - 10 * dt, 0.0f, 10.0f);
        return;
    }
    float a = 0;
    vec3 rigForward = object().forward(), pivotForward = Camera_Y->forward();
    if (!math::isZero(rigForward) && !math::isZero(pivotForward)) a = math::angle(rigForward, pivotForward);
    if (radius > 0 && a > 45)
        radius -= 10 * dt;
    else if (radius < 10)
        radius += 10 * dt;
    radius = std::clamp(radius, 0.0f, 10.0f);
}

/// Hands the rig's fog, blur and under-water state to the renderer's environment. The screen fog and
/// the scene fog share the renderer's one distance fog: it begins where the nearer of the two begins.
void CameraController::applyView() {
    Environment& env = Environment::current();
    if (!env.fogHeld) {
        env.fog = view.screenFogOn || view.sceneFogOn || !freeCam;
        env.fogStart = view.sceneFogOn ? std::min(view.screenFogStart, view.sceneFogEnd * 0.5f) : view.screenFogStart;
        env.fogEnd = view.sceneFogOn ? view.sceneFogEnd : view.screenFogStart + 100;
    }
    env.depthOfField = view.depthOfFieldOn;
    env.focusDistance = std::max(view.farPlane, 0.0f) * 6 + 15;
    env.focusRange = std::max(normalFogDistance, 20.0f);
    env.farBlur = view.farBlurRadius * 0.25f;
    // A close-up focuses on the player it frames and lets what lies beyond go soft.
    if (closeUpFocus_ > 0 && followTransform && cameraTrans) {
        const float f = math::clamp01(closeUpFocus_);
        const float toPlayer = glm::distance(cameraTrans->position(), followTransform->position());
        env.depthOfField = true;
        env.focusDistance = math::lerp(env.focusDistance, toPlayer + 1, f);
        env.focusRange = math::lerp(env.focusRange, 6.0f, f);
        env.farBlur = math::lerp(env.farBlur, std::max(env.farBlur, 2.5f), f);
    }
    env.fisheye = view.fisheyeOn ? 0.15f + 0.5f * (view.wobbleX + view.wobbleY) * 0.5f : 0;
    env.overlay = view.underWaterShown ? glm::vec4(0.16f, 0.42f, 0.47f, 0.35f * view.blurSize) : glm::vec4(0);
    if (coverLevelSwitch()) env.overlay = glm::vec4(0, 0, 0, 1);
    // A menu that blurs the world behind it focuses the depth of field in front of the lens.
    if (const float menuBlur = blurOnOpen::menuBlur(); menuBlur > 0) {
        env.depthOfField = true;
        env.focusDistance = 0;
        env.focusRange = 0.5f;
        env.farBlur = menuBlur;
    }
}

// A trip between levels switches the light, the fog and the ambience when the clock says the players
// are on the other level, which can come before this peer's view shows it: on the host the chunk views
// show the new level a few at a time after the switch, and a guest hears of the switch while it still
// builds the level for itself. The level left must never be seen in the other's look (the island under
// the mine's dark and black fog), so from the switch of the look until the trip is over here and every
// chunk view shows the new level, the view is covered.
bool CameraController::coverLevelSwitch() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    const WorldManager* world = WorldManager::instance();
    if (!sharer || !clock) {
        tripFrom_ = -1;
        return false;
    }
    const int here = clock->underGround ? 1 : clock->offIsland ? 2 : 0;
    // After the trip the chunk views finish showing the new level within a few frames; a refresh that
    // never ends must not leave the view covered.
    sinceTrip_ = sharer->tripUnderWay ? 0 : sinceTrip_ + Time::unscaledDelta();
    const bool settling =
        sharer->tripUnderWay || (world && !world->chunkRefreshCompleted && sinceTrip_ < kSettleSeconds);
    if (!settling) {
        tripFrom_ = -1;
        return false;
    }
    if (tripFrom_ < 0 && sharer->tripUnderWay) tripFrom_ = here;
    return tripFrom_ >= 0 && here != tripFrom_;
}

void CameraController::buildAmbience() {
    if (!SoundManager::Instance) return;
    const SoundTable& t = SoundManager::Instance->table();
    auto loop = [&](const char* name, const std::string& clip) {
        Object* o = object().find(name);
        if (!o) {
            o = object().scene()->create(name);
            o->setParent(&object(), false);
        }
        AudioSource* s = o->get<AudioSource>();
        if (!s) s = o->add<AudioSource>();
        s->clipAddress = clip;
        s->loop = true;
        s->volume = 0;
        s->playOnEnable = !clip.empty();
        if (!clip.empty()) s->play();
        return s;
    };
    riverNoiseAudio = loop("River ambience", t.riverAmbience);
    oceanNoiseAudio = loop("Ocean ambience", t.oceanAmbience);
    landAmbientAudio = loop("Land ambience", t.dayAmbience);
    // Chosen on the way down, when the day's mine kind is known.
    mineAmbientAudio = loop("Mine ambience", "");
}

std::string CameraController::mineAmbienceClip() {
    const GenerateUndergroundMap* mine = GenerateUndergroundMap::generate;
    const bool forest = RealWorldTimeLight::time && RealWorldTimeLight::time->mineLevel.get() == 1;
    if (mine) {
        const std::string& kind = forest ? mine->forestAmbientSound : mine->normalAmbientSound;
        if (!kind.empty()) return kind;
    }
    return SoundManager::Instance ? SoundManager::Instance->table().undergroundAmbience : std::string();
}

CameraController::AmbienceTargets CameraController::ambienceTargets(int water, int riverInChunk, int ocean) const {
    AmbienceTargets t;
    float k = riverInChunk > 44 ? 0.07f : 0.035f;
    t.river = std::clamp(water, 0, 500) * k / 500;
    t.ocean = std::clamp(ocean, 0, 800) * 0.1f / 800;
    int sum = ocean + water;
    t.land = landAmbienceMax * (sum < 0 ? 1.0f : 1.0f - std::min(sum, 1000) / 1000.0f);
    return t;
}

Routine CameraController::playAmbientSounds() {
    while (true) {
        ambienceStep(Time::delta());
        co_await nextFrame();
    }
}

void CameraController::ambienceStep(float dt) {
    if (!riverNoiseAudio || !oceanNoiseAudio || !landAmbientAudio) return;
    float global = SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1;
    float f = math::clamp01(3 * dt);
    auto move = [f](float& value, float target) { value += (target - value) * f; };
    // Before a game is shared (the title) there is no clock: the land ambience plays on its own.
    const bool shared = RealWorldTimeLight::time != nullptr;
    const bool below = shared && RealWorldTimeLight::time->underGround;
    if (AudioSource* mine = mineAmbientAudio.get()) {
        if (below) {
            // The island's birds stay above; below, the mine's own loop takes their place.
            if (const std::string clip = mineAmbienceClip(); mine->clipAddress != clip) {
                mine->stop();
                mine->setClip(nullptr);
                mine->clipAddress = clip;
            }
            if (!mine->isPlaying() && !mine->isPaused() && !mine->clipAddress.empty()) mine->play();
        }
        move(mine->volume, below ? landAmbienceMax * global : 0);
        // Faded out above: the voice is given up rather than played unheard all day.
        if (!below && mine->volume < 0.001f && mine->isPlaying()) mine->stop();
    }
    if (!shared || below) {
        move(landAmbientAudio->volume, below && mineAmbientAudio ? 0 : landAmbienceMax * global);
        riverNoiseAudio->volume = oceanNoiseAudio->volume = 0;
        return;
    }
    if (object().position().y < -5) {
        riverNoiseAudio->volume = oceanNoiseAudio->volume = 0;
        return;
    }
    bool under = followingChar && followingChar->underWater;
    move(riverNoiseAudio->pitch, under ? 0.1f : 0.8f);
    move(oceanNoiseAudio->pitch, under ? 0.1f : 0.8f);
    move(landAmbientAudio->pitch, under ? 0.1f : 1.0f);
    ChunkLoader* loader = newChunkLoader.get();
    AmbienceTargets t =
        loader ? ambienceTargets(loader->waterTilesNearChar, loader->riverTilesInCharChunk, loader->oceanTilesNearChar)
               : ambienceTargets(0, 0, 0);
    move(riverNoiseAudio->volume, t.river * global);
    move(oceanNoiseAudio->volume, t.ocean * global);
    move(landAmbientAudio->volume, t.land * global);
}

} // namespace fm
