#include "input/phone/RefreshBackToOriginalScene.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/scene/Registry.h"
#include "input/phone/SceneAddresses.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace fm {

void RefreshBackToOriginalScene::enterResetScene() {
    SceneLoader::loadAsync(scenes::reset, SceneActivation::Immediate, scenes::loadPriority);
}

void RefreshBackToOriginalScene::onStart() { startRoutine(reloadMain(), "reloadMain"); }

Routine RefreshBackToOriginalScene::reloadMain() {
    co_await nextFrame();
    // The world just left is gone by now: the models, sounds and pictures only it used are let go, so that
    // going back and forth between the title and many islands does not keep every island's assets at once.
    Assets::releaseUnused();
#ifdef __GLIBC__
    // What the world just left freed goes back to the system rather than staying reserved for a world
    // that may never come back.
    malloc_trim(0);
#endif
    SceneLoader::loadAsync(scenes::main, SceneActivation::Immediate, scenes::loadPriority);
}

REGISTER_BEHAVIOUR(RefreshBackToOriginalScene)

} // namespace fm
