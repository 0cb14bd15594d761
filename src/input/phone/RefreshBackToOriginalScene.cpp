#include "input/phone/RefreshBackToOriginalScene.h"

#include "engine/assets/SceneLoader.h"
#include "engine/scene/Registry.h"
#include "input/phone/SceneAddresses.h"

namespace fm {

void RefreshBackToOriginalScene::enterResetScene() {
    SceneLoader::loadAsync(scenes::reset, SceneActivation::Immediate, scenes::loadPriority);
}

void RefreshBackToOriginalScene::onStart() { startRoutine(reloadMain(), "reloadMain"); }

Routine RefreshBackToOriginalScene::reloadMain() {
    co_await nextFrame();
    SceneLoader::loadAsync(scenes::main, SceneActivation::Immediate, scenes::loadPriority);
}

REGISTER_BEHAVIOUR(RefreshBackToOriginalScene)

} // namespace fm
