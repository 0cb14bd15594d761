// Holding the select button on a volume button keeps changing the volume, about ten times a second,
// with a click each time for the effects, until the button is let go.
#include "engine/core/Time.h"
#include "input/InputMaster.h"
#include "presentation/audio/SoundManager.h"
#include "ui/options/OptionsMenu.h"

namespace fm {

namespace {
bool selectHeld() { return InputMaster::input && InputMaster::input->UISelectHeld(); }
} // namespace

void OptionsMenu::startHoldingVolume(bool isEffects, float change) {
    if (!selectHeld()) return;
    stopRoutines("holdVolumeButton");
    startRoutine(holdVolumeButton(isEffects, change), "holdVolumeButton");
}

Routine OptionsMenu::holdVolumeButton(bool isEffects, float change) {
    float timer = 0;
    while (selectHeld()) {
        if (timer < 0.1f) {
            timer += Time::unscaledDelta();
        } else {
            timer = 0;
            if (isEffects) {
                changeSoundVolume(change);
                if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.buttonSound)
                    sounds->play2DSound(sounds->sounds.buttonSound.get());
            } else {
                changeMusicVolume(change);
            }
        }
        co_await nextFrame();
    }
}

} // namespace fm
