// The small visual behaviours that set a pose or visibility once, or react to animation events.
#include "presentation/effects/SmallVisuals.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/camera/CameraController.h"

namespace fm {

void UnparentChild::onEnable() {
    if (!child) return;
    // The local position must be read while the child still has its parent, because it becomes the
    // offset that followParent keeps.
    if (followOldParent) oldLocalSpace = child->localPosition();
    if (resetRotation) child->setRotation(quat(1, 0, 0, 0));
    if (followOldParent) startRoutine(followParent());
    if (delayKinematicRelease)
        startRoutine(delayedRelease());
    else
        child->setParent(nullptr, true);
}

void UnparentChild::onDestroy() {
    // After the release the child is no longer below this object in the hierarchy, so it has to be
    // destroyed by name here.
    if (child) child->destroy();
}

Routine UnparentChild::followParent() {
    while (child) {
        co_await nextFrame();
        // The child may be destroyed during the wait, so it is tested again. The offset is added
        // without the parent's rotation, so a turning parent does not swing the child round.
        if (child) child->setPosition(object().position() + oldLocalSpace);
    }
}

// Runs over three frames: place, then detach and reset the scale, then place once more and hand
// the body to physics. The kinematic flag is cleared last, so the body starts moving from the
// target place.
Routine UnparentChild::delayedRelease() {
    auto place = [this] {
        if (child && moveToTransformBeforeRelease) child->setPosition(moveToTransformBeforeRelease->position());
    };
    place();
    co_await nextFrame();
    if (!child) co_return;
    child->setParent(nullptr, true);
    child->setLocalScale(vec3(1));
    place();
    co_await nextFrame();
    place();
    if (child)
        if (auto* body = child->get<Rigidbody>()) body->kinematic = false;
}

void InvisibleFromBehind::show(bool on) {
    for (auto& o : gameObjectsToHide)
        if (o) o->setActive(on);
}

void InvisibleFromBehind::onEnable() {
    // Matches the shown = true that watch starts from. Since watch acts only on a change, objects
    // left hidden would otherwise stay hidden while the camera is in front.
    show(true);
    startRoutine(watch());
}

Routine InvisibleFromBehind::watch() {
    bool shown = true;
    while (true) {
        co_await nextFrame();
        CameraController* rig = CameraController::control;
        // The wait stands at the top of the loop, so skipping here still gives up the frame.
        if (!rig || !rig->cameraTrans) continue;
        vec3 toCamera = rig->cameraTrans->position() - object().position();
        // A camera exactly in the object's plane counts as in front. With forward (0, 0, 1), a
        // camera offset of (0, 0, -3) gives -3 and hides the objects.
        bool front = glm::dot(toCamera, object().forward()) >= 0;
        if (front != shown) show(shown = front);
    }
}

void DisableAnimatorAtDistance::onEnable() {
    if (disableAnim) disableAnim->setEnabled(false);
    startRoutine(check());
}

Routine DisableAnimatorAtDistance::check() {
    // Each instance draws its own interval, so objects enabled together spread their distance
    // checks over different frames.
    float interval = Random::range(1.8f, 2.3f);
    while (true) {
        CameraController* rig = CameraController::control;
        // Without a rig the animator keeps its last state, which is off after onEnable.
        if (disableAnim && rig)
            disableAnim->setEnabled(glm::distance(object().position(), rig->object().position()) <= animalDistance);
        co_await seconds(interval);
    }
}

void SetRandomRotationForFood::onEnable() {
    if (!setToRandomRotation) return;
    if (isFood) setToRandomRotation->setLocalEulerAngles({0, 0, Random::range(0, 4) * 90.0f});
    if (isFlower) {
        vec3 p = setToRandomRotation->position();
        // The seed depends on the position alone: x 10 and z 4 give 40 + 10 - 4 = 46, while the
        // swapped position gives 34.
        Random::seed(math::truncate(double(p.x) * p.z + p.x - p.z));
        setToRandomRotation->setEulerAngles({0, Random::range(0.0f, 1800.0f), 0});
        // The generator is shared, so without this the draws that follow elsewhere would continue
        // the sequence fixed by this position.
        Random::seedFromClock();
    }
}

void randomRotationOnObject::onEnable() {
    vec3 p = object().position();
    // For x 10 and z 4 this is 40 + (4 - 10) * 10 = -20.
    Random::seed(math::roundHalfEven(double(p.x) * p.z + (double(p.z) - p.x) * p.x));
    object().setLocalEulerAngles({0, Random::range(0.0f, 720.0f), 0});
}

void ChangeAnimatorOffsetOnStart::onEnable() {
    auto* animator = object().get<Animator>();
    if (!animator) return;
    // Zero means no authored offset, so it leads to a random one.
    animator->setFloat("Offset", specificOffset != 0 ? specificOffset : Random::range(0.0f, 1.0f));
}

void moveToWaterLevel::onEnable() {
    vec3 p = object().position();
    object().setPosition({p.x, 0.6f, p.z});
}

bool DeactivateOnAnimator::onAnimationEvent(std::string_view name, int) {
    if (name != "disableOnComplete") return false;
    object().setActive(false);
    return true;
}

void DisableOnEnabled::onEnable() { object().setActive(false); }

void AnimEvent::destroyObject() { object().destroy(); }

bool AnimEvent::onAnimationEvent(std::string_view name, int) {
    if (name != "destroyObject") return false;
    destroyObject();
    return true;
}

REGISTER_BEHAVIOUR(UnparentChild)
REGISTER_BEHAVIOUR(InvisibleFromBehind)
REGISTER_BEHAVIOUR(DisableAnimatorAtDistance)
REGISTER_BEHAVIOUR(SetRandomRotationForFood)
REGISTER_BEHAVIOUR(randomRotationOnObject)
REGISTER_BEHAVIOUR(ChangeAnimatorOffsetOnStart)
REGISTER_BEHAVIOUR(moveToWaterLevel)
REGISTER_BEHAVIOUR(DeactivateOnAnimator)
REGISTER_BEHAVIOUR(DisableOnEnabled)
REGISTER_BEHAVIOUR(AnimEvent)
REGISTER_BEHAVIOUR(TurnOnObjectOnEnable)
REGISTER_BEHAVIOUR(DoNotReturn)

} // namespace fm
