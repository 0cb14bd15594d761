#pragma once
// CharBreath: a walker's visible breath on cold days. Clips may puff a breath by event; with
// autoBreath set, it also breathes by itself every few seconds on a cold day, wherever the camera
// stands somewhere chilly enough to see it.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class CharBreath : public Behaviour {
public:
    bool autoBreath = false;
    /// Where the breath leaves the mouth.
    Ref<Object> breathingPos;
    FIELDS(autoBreath, breathingPos)

    void onEnable() override;
    void onDisable() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

    void takeBreathAnim();
    /// Starts or stops breathing by itself for the day's season.
    void startBreathOnColdDay();

private:
    Routine breathe();
    Routine firstCheck();
    RoutineHandle breathRoutine;
    Subscription dayChange = 0;
};

} // namespace fm
