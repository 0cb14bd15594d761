// The small visual behaviours that move something every frame.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/SmallVisuals.h"

namespace fm {

void RandomScaleOverTime::onEnable() { startRoutine(wobble()); }

// The tilt goals are all built on the rotation read once here, so they never add up into a drift
// away from the starting pose.
Routine RandomScaleOverTime::wobble() {
    float target = Random::range(minScale, maxScale);
    float start = Random::range(minScale, maxScale);
    float amount = 0;
    float tilt = Random::range(-xrotation, xrotation);
    quat startRotation = object().localRotation();
    quat current = startRotation;
    while (true) {
        if (amount < 1) {
            // At 4.5 to 5 a second, amount passes 1 after roughly 0.2 seconds.
            amount += Time::delta() * Random::range(4.5f, 5.0f);
            float s = math::lerp(start, target, amount);
            object().setLocalScale(vec3(s));
            quat goal = startRotation * math::euler(tilt, -tilt / 3.3f, tilt * 0.5f);
            object().setLocalRotation(math::slerp(current, goal, amount));
        } else {
            amount = 0;
            // The next pose starts from the scale and rotation now shown, so there is no jump.
            // Reading x alone is enough because the scale set above is uniform.
            start = object().localScale().x;
            target = Random::range(minScale, maxScale);
            tilt = Random::range(-xrotation, xrotation);
            current = object().localRotation();
        }
        co_await nextFrame();
    }
}

void RotateSlowly::onEnable() { startRoutine(spin()); }

Routine RotateSlowly::spin() {
    while (true) {
        object().rotate({0, rotationSpeed * Time::delta(), 0});
        co_await nextFrame();
    }
}

void FollowObjectLimit::onFrame() {
    if (!followTransform) return;
    vec3 f = followTransform->localPosition();
    // With a limit of 0.3, a followed x of 0.5 becomes 0.3 and -0.1 stays as it is.
    vec3 goal{glm::clamp(f.x, -limit, limit), glm::clamp(f.y, -limit, limit), -0.5f};
    vec3 p = object().localPosition();
    // Covers a share of the remaining gap, 20 percent for a 0.02 second frame. The clamp stops a
    // frame longer than 0.1 seconds from overshooting the goal.
    object().setLocalPosition(p + (goal - p) * math::clamp01(10 * Time::delta()));
}

void RotateTowardsRootTransform::onStart() { target = object().root(); }

void RotateTowardsRootTransform::onFrame() {
    if (!target) return;
    // Only the root's yaw is taken, so pitch and roll ease back to zero.
    quat yaw = math::euler(0, target->eulerAngles().y, 0);
    object().setRotation(math::slerp(object().rotation(), yaw, Time::delta() * rotationSpeed));
}

void Rotate::onStart() { angle = object().eulerAngles(); }

void Rotate::onFrame() {
    // The angle is kept in the field and not read back, so x and z hold their starting values.
    angle.y += 100 * Time::delta();
    object().setEulerAngles(angle);
}

void LookAtCamera::onFrame() {
    CameraController* rig = CameraController::control;
    if (rig && rig->cameraTrans) object().lookAt(rig->cameraTrans->position());
}

REGISTER_BEHAVIOUR(RandomScaleOverTime)
REGISTER_BEHAVIOUR(RotateSlowly)
REGISTER_BEHAVIOUR(FollowObjectLimit)
REGISTER_BEHAVIOUR(RotateTowardsRootTransform)
REGISTER_BEHAVIOUR(Rotate)
REGISTER_BEHAVIOUR(LookAtCamera)

} // namespace fm
