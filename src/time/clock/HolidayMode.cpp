// The festive mode follows the device's own calendar, not the island's: it is on when the scene starts
// in December. Festive light strings step their colours once a second in that mode; moving light strips
// scroll in every month.
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Registry.h"
#include "time/RealWorldTimeLight.h"

namespace fm {

RealWorldEventChecker* RealWorldEventChecker::check = nullptr;

void RealWorldEventChecker::onCreate() {
    if (!check) check = this;
}

void RealWorldEventChecker::onDestroy() {
    if (check == this) check = nullptr;
}

void RealWorldEventChecker::onStart() { setCurrentEvent(); }

void RealWorldEventChecker::setCurrentEvent() {
    if (Platform::localTime().month != 12) return;
    currentEvent = TimedEvent::Chrissy;
    if (!chrissyRoutine.running()) chrissyRoutine = startRoutine(chrissyLights(), "festiveLights");
}

void RealWorldEventChecker::startMovingLights() {
    if (!movingLightRoutine.running()) movingLightRoutine = startRoutine(movingLights(), "movingLights");
}

Routine RealWorldEventChecker::chrissyLights() {
    for (float timer = 0;; co_await nextFrame()) {
        timer += Time::delta();
        if (timer <= 1) continue;
        timer = 0;
        chrissyOffset.y += 0.25f;
        if (chrissyOffset.y >= 1) chrissyOffset.y = 0;
    }
}

Routine RealWorldEventChecker::movingLights() {
    for (float timer = 0;; co_await nextFrame()) {
        timer += Time::delta();
        if (timer <= 0.75f) continue;
        timer = 0;
        movingOffset.x += 0.125f;
        if (movingOffset.x >= 1) movingOffset.x = 0;
    }
}

REGISTER_BEHAVIOUR(RealWorldEventChecker)

} // namespace fm
