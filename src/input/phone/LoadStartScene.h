#pragma once
// The boot step: the one behaviour of the boot scene. It switches the log off, sets the physics step,
// starts loading the main scene with activation held back, and shows "Loading...N%" each frame, where N
// climbs 5 a second to at most 95, until the main scene is ready and takes over.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace fm {

class SceneLoad;

class LoadStartScene : public Behaviour {
public:
    /// The pending load of the main scene.
    std::shared_ptr<SceneLoad> handler;
    /// Activation of the loaded scene has been asked for.
    bool bActive = false;
    /// Seconds since start when the boot step began.
    float startTime = 0;
    /// The text element that shows the progress line (authored).
    Ref<Text> tProgress;
    /// The progress line as last shown.
    std::string progressLine;
    FIELDS(tProgress)

    /// The figure shown after `elapsed` seconds: elapsed / 20 * 100 in single precision, rounded half
    /// to even, never above 95.
    static int progressPercent(float elapsed);

    void onStart() override;
    void onFrame() override;
};

} // namespace fm
