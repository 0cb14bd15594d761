/*
 * Moves the shine from one corner to the other, rests, and starts over for as long as the routine
 * runs.
 */
#include "ui/looks/IconShineMask.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

void IconShineMask::onEnable() { startRoutine(shine(), "shine"); }

Routine IconShineMask::shine() {
    for (;;) {
        float timer = 0;
        co_await nextFrame();
        for (;;) {
            timer += Time::delta();
            // With speed 1.5, 0.75 seconds gives t 0.5; a speed of zero or less jumps to the end
            // instead of dividing.
            const float t = speed > 0 ? std::clamp(timer / speed, 0.0f, 1.0f) : 1.0f;
            if (milestoneShine) milestoneShine->setAnchoredPosition(shineAt(t));
            if (t >= 1) break;
            co_await nextFrame();
        }
        co_await seconds(waitTime);
    }
}

REGISTER_BEHAVIOUR(IconShineMask)

} // namespace fm
