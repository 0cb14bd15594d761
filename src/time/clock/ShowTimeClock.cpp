/*
 * Turns the hands of a placed clock to the island's hour and minute. fitTo attaches the behaviour
 * to a view that has both hand parts. While enabled it listens to the game clock's tick event, and
 * each tick starts a routine that calls showTime after its wait.
 */
#include "time/clock/ShowTimeClock.h"

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "time/RealWorldTimeLight.h"

namespace fm {

REGISTER_BEHAVIOUR(ShowTimeClock)

bool ShowTimeClock::wantsParts(const Model& model) {
    return model.partIndex("hourHand") >= 0 && model.partIndex("minuteHand") >= 0;
}

void ShowTimeClock::fitTo(Object& shown) {
    Object* hour = shown.findDeep("hourHand");
    Object* minute = shown.findDeep("minuteHand");
    // The last test keeps a second call from adding another clock to the same view.
    if (!hour || !minute || shown.get<ShowTimeClock>()) return;
    auto* clock = shown.add<ShowTimeClock>();
    clock->hourhand = Ref<Object>(hour);
    clock->minuteHand = Ref<Object>(minute);
    clock->showTime();
}

void ShowTimeClock::showTime() {
    const RealWorldTimeLight* time = RealWorldTimeLight::time;
    if (!time) return;
    // Only the whole hour counts: 15 gives 450 degrees, one full turn and 90 more.
    if (hourhand) hourhand->setLocalRotation(math::angleAxis(hourAngle(time->currentHour.get()), vec3(0, 0, 1)));
    if (minuteHand) minuteHand->setLocalRotation(math::angleAxis(minuteAngle(time->currentMinute), vec3(0, 0, 1)));
}

void ShowTimeClock::onEnable() {
    showTime();
    if (RealWorldTimeLight* time = RealWorldTimeLight::time)
        listening_ = time->clockTickEvent.subscribe(this, [this] { startRoutine(tickAfterAMoment()); });
}

void ShowTimeClock::onDisable() {
    if (RealWorldTimeLight* time = RealWorldTimeLight::time; time && listening_)
        time->clockTickEvent.unsubscribe(listening_);
    listening_ = 0;
}

Routine ShowTimeClock::tickAfterAMoment() {
    co_await seconds(Random::range(0.f, 0.15f));
    // The time is read after the wait, so the hands show the minute current by then.
    showTime();
}

} // namespace fm
