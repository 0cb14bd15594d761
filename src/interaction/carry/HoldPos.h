#pragma once
// HoldPos: the point in a player's hands where a carried object sits. On the local player it measures
// how hard the object will be thrown when let go: the faster and straighter the hands have moved over
// the last moments, the further it flies. A jump always gives a full throw.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class CharMovement;
class Object;

class HoldPos : public Behaviour {
public:
    /// The player whose jump is read (set when a carried object first uses the hold point).
    Ref<CharMovement> parentChar;
    /// Seconds of straight movement at nearly full pace needed for a full-strength throw.
    float fullThrowTimer = 0.4f;
    FIELDS(fullThrowTimer)

    vec3 lastPosition{0};
    quat lastRotation{1, 0, 0, 0};
    bool tracking = false;
    /// Speed of the hold point over the last physics step divided by 9, clamped to 0..1.
    float magnitude = 0;
    /// Turn of the hold point over the last physics step, in degrees.
    float angle = 0;
    /// How long the hold point has moved at nearly full pace in a straight line.
    float timer = 0;

    /// The hold point of a player's hands, given its HoldPos the first time it is asked for.
    static HoldPos* of(Object& holdPoint, CharMovement* player);

    void StartTrackingDistanceForThrow();
    void StopTrackingDistanceForThrow() { tracking = false; }
    /// The throw strength, 0..1.
    float GetMagitudeForCharacterMovement() const;
    void AddToFullThrowTimer();
    /// One measurement: the hold point moved `distance` and turned `degrees` during `step` seconds.
    void measure(float distance, float degrees, float step);

    void onPhysicsStep() override;
};

} // namespace fm
