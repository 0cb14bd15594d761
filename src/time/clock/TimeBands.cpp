/*
 * Switches objects on and off by the hour or the weekday. ChangeOverDay asks the clock once a
 * second and activates the object whose index matches the current band. TimeBasedEnableAndDisable
 * sets its two lists when enabled and again at each day change of the world.
 */
#include "time/clock/TimeBands.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

namespace fm {

REGISTER_BEHAVIOUR(ChangeOverDay)
REGISTER_BEHAVIOUR(TimeBasedEnableAndDisable)

int ChangeOverDay::bandFor(int hour, const std::vector<int>& hourShownUpTo) {
    // Hour 0 follows 23 on this clock, so it must rank last. With limits 7, 18 and 25, hour 7
    // gives index 1 and hour 0 gives index 2.
    const int h = hour == 0 ? 24 : hour;
    // The first limit above the hour wins, so limits must ascend; each is exclusive.
    for (std::size_t i = 0; i < hourShownUpTo.size(); ++i)
        if (h < hourShownUpTo[i]) return static_cast<int>(i);
    return -1;
}

void ChangeOverDay::showForHour(int hour) {
    const int shown = bandFor(hour, hourShownUpTo);
    // A band of -1 matches no index and hides the whole list.
    for (std::size_t i = 0; i < objectsToShow.size(); ++i)
        if (Object* o = objectsToShow[i].get()) o->setActive(static_cast<int>(i) == shown);
}

void ChangeOverDay::onEnable() { startRoutine(checkEverySecond(), "hourBands"); }

Routine ChangeOverDay::checkEverySecond() {
    for (;;) {
        co_await seconds(1);
        if (const RealWorldTimeLight* time = RealWorldTimeLight::time) showForHour(time->currentHour.get());
    }
}

void TimeBasedEnableAndDisable::showForDay(int weekday) {
    const bool today = weekday == dayToShow;
    for (const Ref<Object>& o : showOnCorrectDay)
        if (o) o->setActive(today);
    for (const Ref<Object>& o : showOnIncorrectDay)
        if (o) o->setActive(!today);
}

void TimeBasedEnableAndDisable::onEnable() {
    WorldManager* world = WorldManager::instance();
    if (!world) return;
    showForDay(world->day);
    listening_ = world->changeDayEvent.subscribe(this, [this] {
        if (const WorldManager* w = WorldManager::instance()) showForDay(w->day);
    });
}

void TimeBasedEnableAndDisable::onDisable() {
    if (WorldManager* world = WorldManager::instance(); world && listening_)
        world->changeDayEvent.unsubscribe(listening_);
    listening_ = 0;
}

} // namespace fm
