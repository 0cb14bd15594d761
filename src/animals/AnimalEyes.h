#pragma once
// AnimalEyes: a creature's eyes on every peer. They blink now and then, shut while the creature sleeps,
// wobble half-shut while it is stunned and stay flat slits once it is dead. The eyes are the part of the
// creature's model named `eyePart` (a bone of the rigged model); each look is a squash of that part, and
// it is applied after the animator so a clip never holds the eyes open over a blink. Everything here is
// read from values every peer already shares (sleep, stun, health), so nothing is sent.
#include "engine/math/Random.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class AnimalAI_Sleep;
class Damageable;

class AnimalEyes : public Behaviour {
public:
    /// The name of the model part that holds the eyes.
    std::string eyePart = "Eyes";
    /// Eyes set on the sides of the head (a fish's): a look widens or narrows them along the head, not
    /// across it, so a squash never lifts them off the cheeks.
    bool sideEyes = false;
    FIELDS(eyePart, sideEyes)

    /// The eye frames, from open to the two held looks.
    enum class Look { Open, Closing1, Closing2, Closed, Stunned, Dead };

    /// Stops blinking and shows the dead look for good (the death animation calls it).
    void deadEyes();
    Look shownLook() const { return look_; }
    /// The eyes' squash for a look: x and y scale of the eye part.
    static vec2 squashFor(Look look);

    void onEnable() override;
    void onLateFrame() override;

private:
    /// One frame of the blink: where the cycle stands and how long the eyes stay open.
    void stepBlink(float dt);
    void restartBlink();
    void show(Look look);
    bool findEyes();

    Ref<Object> eyes_;
    Ref<AnimalAI_Sleep> sleep_;
    Ref<Damageable> damage_;
    quat restRotation_{1, 0, 0, 0};
    Look look_ = Look::Open;
    /// The frame within the blink sequence, and the seconds left open before the next blink.
    int blinkFrame_ = 0;
    float openFor_ = 0, wobble_ = 0;
    bool dead_ = false, searched_ = false;
    /// Blinks draw from their own generator: a look must never shift the draws the game agrees on.
    RandomSource blinkDraws_{nextSeed()};
    static std::int32_t nextSeed();
};

} // namespace fm
