#pragma once
// ShowTimeClock: a clock placed in the world whose hands follow the island's time. The hour hand goes
// round twice a day and the minute hand once an hour; each tick of the game clock moves them after a
// short random wait, so that a room of clocks does not all click in the same frame.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <cstdint>

namespace fm {

class Model;
class Object;

class ShowTimeClock : public Behaviour {
public:
    Ref<Object> hourhand, minuteHand;
    FIELDS(hourhand, minuteHand)

    /// The hands' turns about the face for a time of day, in degrees.
    static float hourAngle(int hour) { return static_cast<float>(hour) / 24.f * 720.f; }
    static float minuteAngle(int minute) { return static_cast<float>(minute) / 60.f * 360.f; }
    /// Sets both hands for the clock's time now.
    void showTime();

    /// A model with parts named "hourHand" and "minuteHand" is a clock: its parts must be objects.
    static bool wantsParts(const Model& model);
    /// Makes a placed clock's view keep time.
    static void fitTo(Object& shown);

    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t listening_ = 0;
    Routine tickAfterAMoment();
};

} // namespace fm
