#pragma once
// SwingingSeat: on a swing's view. An empty swing sways by itself in the breeze, pushed one way in odd
// game minutes and back the other way in even ones, so every peer sees it swing alike with its own
// clock; once someone sits in it, it comes to rest under them, and sways again when they get up. The
// model's part named "swing" hangs from its pivot on the bar and is turned by the sway.
#include "engine/scene/Behaviour.h"

namespace fm {

class FurnitureStatus;
class Model;

class SwingingSeat : public Behaviour {
public:
    /// How far the seat swings out at the end of a sway, in degrees.
    static constexpr float kSwingDegrees = 22;

    Ref<Object> swingRotation;
    Ref<FurnitureStatus> seat;
    /// The sway now, -1 (fully back) to 1 (fully forward), and the pushes building up each way.
    float swingSpeed = 0, backSpeed = 0, forwardSpeed = 0;
    FIELDS(swingSpeed, backSpeed, forwardSpeed)

    /// A model with a part that can swing.
    static bool wantsParts(const Model& model);
    void fitTo(Object& shown);
    /// One frame of the sway: with someone in the seat it settles toward rest; empty, it is pushed
    /// back in odd minutes and forward in even ones.
    void step(bool someoneInSeat, int minute, float dt);
    /// Someone sits in the swing on the tile its view shows.
    bool someoneInSeat() const;

    void onEnable() override;

private:
    Routine sway();
};

} // namespace fm
