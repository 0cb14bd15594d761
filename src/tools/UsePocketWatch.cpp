/*
 * Each press of the use button plays the click, then on the holder's own peer picks a new pace
 * with nextPace, sends it through the character's command and shows a notice. The watch stores no
 * pace itself: the next choice depends on what the clock reports at that moment.
 */
#include "tools/UsePocketWatch.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "player/CharMovement.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "time/RealWorldTimeLight.h"
#include "ui/notifications/NotificationManager.h"

namespace fm {

REGISTER_BEHAVIOUR(UsePocketWatch)

void UsePocketWatch::onCreate() {
    myChar = getInParents<CharMovement>();
    use_.find(object());
    if (!soundOnUse) {
        auto* click = object().add<ASound>();
        click->myClipsPath = {"sounds/game/watch_click.json"};
        click->volume = 0.3f;
        click->pitchLow = 0.97f;
        click->pitchHigh = 1.04f;
        soundOnUse = click;
    }
}

void UsePocketWatch::onFrame() {
    if (use_.edge() == 1) usePocketWatch();
}

// Any pace other than the usual goes back to it first, even one set by a different watch. A
// slowing watch thus asks for 4 when the clock runs at 2, and for 2 when it runs at 4 or 0.05.
float UsePocketWatch::nextPace(float current) const {
    if (current != kUsualPace) return kUsualPace;
    return slowsTime ? kSlowPace : kFastPace;
}

void UsePocketWatch::usePocketWatch() {
    if (soundOnUse && SoundManager::Instance)
        SoundManager::Instance->playASoundAtPoint(soundOnUse.get(), object().position());
    RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (!myChar || !myChar->isLocalPlayer() || !clock) return;
    const float pace = nextPace(clock->getCurrentSpeed());
    myChar->CmdChangeClockTickSpeed(pace);
    if (NotificationManager* notes = NotificationManager::manage) {
        const char* how = pace == kUsualPace ? "The day runs at its usual pace again."
                          : slowsTime        ? "The day slows to a dawdle."
                                             : "The day hurries along.";
        notes->makeTopNotification(RealWorldTimeLight::timeText(clock->currentHour.get(), clock->currentMinute),
                                   TransLoaderHalper::ToTrans(how));
    }
}

} // namespace fm
