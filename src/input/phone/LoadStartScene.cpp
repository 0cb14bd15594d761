/*
 * Starts one held load of the main scene, then derives the percentage shown each frame from
 * elapsed time, not from the load's real progress.
 */
#include "input/phone/LoadStartScene.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "input/phone/SceneAddresses.h"

#include <algorithm>

namespace fm {

// After 5 seconds the share is 0.25 and the figure 25; after 30 seconds 150 is cut to 95.
int LoadStartScene::progressPercent(float elapsed) {
    float share = elapsed / 20.0f;
    float percent = share * 100.0f;
    return std::min(math::roundHalfEven(percent), 95);
}

void LoadStartScene::onStart() {
    log::setEnabled(false);
    Time::setFixedDelta(0.02f);
    startTime = static_cast<float>(Time::time());
    handler = SceneLoader::loadAsync(scenes::main, SceneActivation::Held, scenes::loadPriority);
}

void LoadStartScene::onFrame() {
    int percent = progressPercent(static_cast<float>(Time::time()) - startTime);
    progressLine = fmt::format("Loading...{}%", percent);
    if (tProgress) tProgress->setText(progressLine);
    // bActive keeps the activation request to a single one, however many frames follow.
    if (handler && handler->done() && !bActive) {
        handler->allowActivation();
        bActive = true;
    }
}

REGISTER_BEHAVIOUR(LoadStartScene)

} // namespace fm
