/*
 * Turns the swing part of a model a little each frame. onEnable zeroes the motion and starts the
 * sway routine, which asks someoneInSeat, feeds the answer and the clock's minute to step, and
 * turns the part that fitTo found. Despite its name, swingSpeed is a position from -1 to 1;
 * backSpeed and forwardSpeed are what move it.
 */
#include "world/objects/SwingingSeat.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/objects/FurnitureStatus.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(SwingingSeat)

bool SwingingSeat::wantsParts(const Model& model) { return model.partIndex("swing") >= 0; }

void SwingingSeat::fitTo(Object& shown) {
    swingRotation = shown.findDeep("swing");
    seat = shown.get<FurnitureStatus>();
}

bool SwingingSeat::someoneInSeat() const {
    const WorldManager* world = WorldManager::instance();
    if (!seat || !world || !WorldManager::isPositionOnMap(seat->showingX, seat->showingY)) return false;
    return world->onTileStatusMap(seat->showingX, seat->showingY) > 0;
}

void SwingingSeat::step(bool sitting, int minute, float dt) {
    if (sitting) {
        backSpeed = forwardSpeed = 0;
        // Closes a share of the remaining distance, about 3% at a dt of 0.016. The clamp keeps a
        // frame longer than half a second from overshooting rest.
        swingSpeed += (0 - swingSpeed) * std::clamp(2 * dt, 0.0f, 1.0f);
    } else if (minute % 2 != 0) {
        forwardSpeed = 0;
        // The push reaches full strength in 0.4 seconds, so an empty swing goes from 1 to -1 in
        // about 2.2 seconds and then stays there until the minute turns even.
        backSpeed = std::clamp(backSpeed + 2.5f * dt, 0.0f, 1.0f);
        swingSpeed = std::clamp(swingSpeed - dt * backSpeed, -1.0f, 1.0f);
    } else {
        backSpeed = 0;
        forwardSpeed = std::clamp(forwardSpeed + 2.5f * dt, 0.0f, 1.0f);
        swingSpeed = std::clamp(swingSpeed + dt * forwardSpeed, -1.0f, 1.0f);
    }
}

void SwingingSeat::onEnable() {
    // A view taken again from the pool starts still, wherever it swung before.
    swingSpeed = backSpeed = forwardSpeed = 0;
    startRoutine(sway(), "sway");
}

Routine SwingingSeat::sway() {
    for (;;) {
        const RealWorldTimeLight* clock = RealWorldTimeLight::time;
        step(someoneInSeat(), clock ? clock->currentMinute : 0, Time::delta());
        // Eased at the ends, so the seat lingers where a real swing turns back.
        const float eased = std::sin(swingSpeed * 1.5707964f);
        // A swingSpeed of 0.5 gives 22 * 0.707, about 15.6 degrees.
        if (swingRotation) swingRotation->setLocalRotation(math::euler(kSwingDegrees * eased, 0, 0));
        co_await nextFrame();
    }
}

} // namespace fm
