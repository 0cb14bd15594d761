#include "presentation/title/CutSceneScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/InputMaster.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/music/MusicManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace fm {

CutSceneScript* CutSceneScript::intro() {
    const auto found = Scene::current().findObjectsOfType<CutSceneScript>(true);
    return found.empty() ? nullptr : found.front();
}

namespace {
/// A dry, empty and level patch `width` x `depth` tiles with its corner at (x, y), or false.
bool levelPatch(const WorldManager& world, int x, int y, int width, int depth) {
    const int h = world.heightMap.get(x, y, -1);
    if (h < 1) return false;
    for (int dx = 0; dx < width; ++dx)
        for (int dy = 0; dy < depth; ++dy) {
            const int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= WorldManager::mapSize || ty >= WorldManager::mapSize) return false;
            if (world.heightMap(tx, ty) != h || world.waterMap(tx, ty) || !world.isOnTileEmpty(tx, ty)) return false;
        }
    return true;
}

/// The nearest level patch to `around` (tiles), searched ring by ring; `around` itself when none.
ivec2 nearestLevelPatch(const WorldManager& world, ivec2 around) {
    constexpr int kWidth = 4, kDepth = 7, kReach = 60;
    for (int r = 0; r <= kReach; ++r)
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                if (levelPatch(world, around.x + dx, around.y + dy, kWidth, kDepth)) return around + ivec2(dx, dy);
            }
    return around;
}
} // namespace

void CutSceneScript::play() {
    ending_ = false;
    // The intro stands on the nearest open, level ground to the title view.
    const WorldManager* world = WorldManager::instance();
    if (CameraWonderOnMenu::wonder && world) {
        const vec3 at = CameraWonderOnMenu::wonder->object().position();
        const ivec2 tile = nearestLevelPatch(*world, {int(at.x / 2), int(at.z / 2)});
        const float ground = float(std::max(0, world->heightMap.get(tile.x, tile.y, 0)));
        object().setPosition({float(tile.x * 2 + 3), ground, float(tile.y * 2)});
    }
    object().setActive(true);
}

namespace {
/// The intro's grey haze: scene fog from the lens out to 250, held against the per-frame fog writers
/// so the view distance and the sky's tint do not wipe it while the intro plays.
void holdIntroMist() {
    Environment& env = Environment::current();
    env.fogHeld = true;
    env.fog = true;
    env.fogStart = 0;
    env.fogEnd = 250;
    env.fogColour = vec3(0.5f);
}

/// Hands the fog back: the sky writes its own tint again and the rig its distances.
void releaseIntroMist() {
    Environment& env = Environment::current();
    env.fogHeld = false;
    env.fogColour = vec3(-1);
}
} // namespace

void CutSceneScript::onEnable() {
    holdIntroMist();
    if (canvasToTurnOff) canvasToTurnOff->setActive(false);
    if (sunToTurnOff) sunToTurnOff->setEnabled(false);
    if (chunkFeelerToTurnOff) chunkFeelerToTurnOff->inside = true;
    if (cameraToTurnOff) cameraToTurnOff->setEnabled(false);
    if (MusicManager::manage) MusicManager::manage->startCutsceneMusic();
    walkSpeed_ = 0;
    startRoutine(runTimeline(), "timeline");
}

Routine CutSceneScript::runTimeline() {
    std::vector<CutSceneStep> steps = timeline;
    std::stable_sort(steps.begin(), steps.end(),
                     [](const CutSceneStep& a, const CutSceneStep& b) { return a.at < b.at; });
    float clock = 0;
    for (const CutSceneStep& step : steps) {
        while (clock < step.at) {
            co_await nextFrame();
            clock += Time::delta();
        }
        runAction(step.action);
    }
}

void CutSceneScript::onFrame() {
    // Skipping: the cancel button with the pointer in use, the pockets button with a pad.
    if (const InputMaster* input = InputMaster::input) {
        const bool skip = InputMaster::usingMouse() ? input->UICancel() : input->OpenInventory();
        if (skip) {
            object().setActive(false);
            return;
        }
    }
    if (PlayerAnim && walkSpeed_ > 0) {
        Object& walker = PlayerAnim->object();
        walker.setPosition(walker.position() + walker.forward() * (walkSpeed_ * walkPace * Time::delta()));
    }
}

void CutSceneScript::onDisable() {
    if (ending_) return;
    ending_ = true;
    if (canvasToTurnOff) canvasToTurnOff->setActive(true);
    if (sunToTurnOff) sunToTurnOff->setEnabled(true);
    if (chunkFeelerToTurnOff) chunkFeelerToTurnOff->inside = false;
    if (cameraToTurnOff) cameraToTurnOff->setEnabled(true);
    releaseIntroMist();
    startNewSave();
    // The view distance of the options takes over from the intro's own view.
    if (CameraController::control && chunkFeelerToTurnOff)
        CameraController::control->updateDepthOfFieldAndFog(chunkFeelerToTurnOff->getChunkDistance());
    object().destroy();
}

void CutSceneScript::startNewSave() {
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    CustomNetworkManager::StartUpHost();
}

bool CutSceneScript::runAction(const std::string& action) {
    static const std::map<std::string, void (CutSceneScript::*)(), std::less<>> actions = {
        {"endCutScene", &CutSceneScript::endCutScene}, {"zazavuWave", &CutSceneScript::zazavuWave},
        {"stopWave", &CutSceneScript::stopWave},       {"startWalking", &CutSceneScript::startWalking},
        {"stopWalking", &CutSceneScript::stopWalking}, {"turnOffPlayer", &CutSceneScript::turnOffPlayer}};
    const auto found = actions.find(action);
    if (found == actions.end()) return false;
    (this->*found->second)();
    return true;
}

void CutSceneScript::endCutScene() { object().setActive(false); }

void CutSceneScript::zazavuWave() {
    if (ZazavuAnim) ZazavuAnim->setInt(emotionParameter, waveEmotion);
    invoke(1, [this] { stopWave(); });
}

void CutSceneScript::stopWave() {
    if (ZazavuAnim) ZazavuAnim->setInt(emotionParameter, 0);
}

void CutSceneScript::startWalking() {
    stopRoutines("slowDown");
    walkSpeed_ = 1;
    if (PlayerAnim) PlayerAnim->setFloat(walkParameter, walkPace);
}

void CutSceneScript::stopWalking() { startRoutine(slowDown(), "slowDown"); }

Routine CutSceneScript::slowDown() {
    for (float speed = 1; speed > 0; speed -= 3 * Time::delta()) {
        walkSpeed_ = speed;
        if (PlayerAnim) PlayerAnim->setFloat(walkParameter, speed * walkPace);
        co_await nextFrame();
    }
    walkSpeed_ = 0;
    if (PlayerAnim) PlayerAnim->setFloat(walkParameter, 0);
}

void CutSceneScript::turnOffPlayer() {
    if (PlayerAnim) PlayerAnim->object().setActive(false);
}

REGISTER_BEHAVIOUR(CutSceneScript)

} // namespace fm
