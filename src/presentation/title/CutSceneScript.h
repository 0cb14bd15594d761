#pragma once
// CutSceneScript: the short intro played when a new island is started. While it runs the interface is
// hidden, the chunk loader holds still and the title tune fades; its steps come from a timeline in data
// (a resident waves, the newcomer walks up and steps out of view). When it ends, by its last step or by
// the player skipping it, the interface comes back, the title view stops and the new game is hosted.
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"
#include "world/terrain/ChunkLoader.h"

#include <string>
#include <vector>

namespace fm {

/// One step of the intro: at `at` seconds, run `action` (endCutScene, zazavuWave, startWalking,
/// stopWalking, turnOffPlayer).
struct CutSceneStep {
    float at = 0;
    std::string action;
    FIELDS(at, action)
};

class CutSceneScript : public Behaviour {
public:
    Ref<Object> canvasToTurnOff;
    Ref<Light> sunToTurnOff;
    Ref<ChunkLoader> chunkFeelerToTurnOff;
    Ref<Camera> cameraToTurnOff;
    Ref<Animator> ZazavuAnim, PlayerAnim;
    std::vector<CutSceneStep> timeline;
    /// The figures' animator parameters: the resident's greeting and the newcomer's walking speed.
    std::string emotionParameter = "Emote", walkParameter = "Speed";
    int waveEmotion = 1;
    /// Walking pace in units a second at walk speed 1.
    float walkPace = 1.6f;
    FIELDS(canvasToTurnOff, sunToTurnOff, chunkFeelerToTurnOff, cameraToTurnOff, ZazavuAnim, PlayerAnim, timeline,
           emotionParameter, walkParameter, waveEmotion, walkPace)

    /// The intro of the scene, if it has one (found even while inactive).
    static CutSceneScript* intro();
    /// Plays the intro: the object is activated and its timeline starts.
    void play();

    void endCutScene();
    void zazavuWave();
    void stopWave();
    void startWalking();
    void stopWalking();
    void turnOffPlayer();
    /// Runs a timeline action by name; false for a name it does not know.
    bool runAction(const std::string& action);
    float walkSpeed() const { return walkSpeed_; }

    void onEnable() override;
    void onFrame() override;
    void onDisable() override;

private:
    Routine runTimeline();
    Routine slowDown();
    void startNewSave();
    float walkSpeed_ = 0;
    bool ending_ = false;
};

} // namespace fm
