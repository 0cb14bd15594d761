#pragma once
// Small behaviours placed on authored objects (food, flowers, signs, props) that give them motion,
// a random pose every peer agrees on, visibility rules or self-removal. Nothing calls them; they act
// when enabled, each frame or on an animation event.
#include "engine/animation/Animator.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

/// Lets a child go free of its parent (a dropped fruit leaving its bush), optionally after a short
/// kinematic hold, or keeps it trailing the parent in world axes; destroying this removes the child.
class UnparentChild : public Behaviour {
public:
    Ref<Object> child;
    bool resetRotation = false, followOldParent = false;
    vec3 oldLocalSpace{0};
    bool delayKinematicRelease = false;
    Ref<Object> moveToTransformBeforeRelease;
    FIELDS(child, resetRotation, followOldParent, oldLocalSpace, delayKinematicRelease, moveToTransformBeforeRelease)
    void onEnable() override;
    void onDestroy() override;

private:
    Routine followParent();
    Routine delayedRelease();
};

/// A gentle breathing wobble of scale and tilt, a new little pose about five times a second.
class RandomScaleOverTime : public Behaviour {
public:
    float maxScale = 1.01f, minScale = 0.98f, xrotation = 4;
    FIELDS(maxScale, minScale, xrotation)
    void onEnable() override;

private:
    Routine wobble();
};

/// Hides its objects while the camera is behind it (one-sided signs and cut-outs).
class InvisibleFromBehind : public Behaviour {
public:
    std::vector<Ref<Object>> gameObjectsToHide;
    FIELDS(gameObjectsToHide)
    void onEnable() override;

private:
    void show(bool on);
    Routine watch();
};

/// Runs an animator only while the camera rig is within the creature distance.
class DisableAnimatorAtDistance : public Behaviour {
public:
    Ref<Animator> disableAnim;
    /// How near the rig must be for the animation to run.
    float animalDistance = 45;
    FIELDS(disableAnim, animalDistance)
    void onEnable() override;

private:
    Routine check();
};

/// Turns about its own vertical axis at a slow, steady rate.
class RotateSlowly : public Behaviour {
public:
    float rotationSpeed = 3;
    FIELDS(rotationSpeed)
    void onEnable() override;

private:
    Routine spin();
};

/// Food lies at one of four quarter turns; a flower takes a yaw seeded by its position, so every peer
/// sees it the same way.
class SetRandomRotationForFood : public Behaviour {
public:
    Ref<Object> setToRandomRotation;
    bool isFood = true, isFlower = false;
    FIELDS(setToRandomRotation, isFood, isFlower)
    void onEnable() override;
};

/// A yaw seeded by the object's position; the global generator carries on from that seed.
class randomRotationOnObject : public Behaviour {
public:
    void onEnable() override;
};

/// Trails another object's local x and y within a limit, a little in front.
class FollowObjectLimit : public Behaviour {
public:
    Ref<Object> followTransform;
    float limit = 0.3f;
    vec3 desiredPos{0};
    FIELDS(followTransform, limit)
    void onFrame() override;
};

/// Turns to the yaw of its hierarchy's root over time (a hat brim settling after a turn).
class RotateTowardsRootTransform : public Behaviour {
public:
    Ref<Object> target;
    float rotationSpeed = 1;
    FIELDS(rotationSpeed)
    void onStart() override;
    void onFrame() override;
};

/// Spins about the vertical at 100 degrees a second (prizes, pickups).
class Rotate : public Behaviour {
public:
    vec3 angle{0};
    void onStart() override;
    void onFrame() override;
};

/// Starts its animator at an authored or random offset so neighbours do not move in step.
class ChangeAnimatorOffsetOnStart : public Behaviour {
public:
    float specificOffset = 0;
    FIELDS(specificOffset)
    void onEnable() override;
};

/// Sits at the water surface whatever height it was placed at.
class moveToWaterLevel : public Behaviour {
public:
    void onEnable() override;
};

/// Faces the rig's camera every frame.
class LookAtCamera : public Behaviour {
public:
    void onFrame() override;
};

/// Deactivates its object when its animation calls disableOnComplete.
class DeactivateOnAnimator : public Behaviour {
public:
    bool onAnimationEvent(std::string_view name, int argument) override;
};

/// Deactivates its object the moment it is enabled (authoring aid for hidden parts).
class DisableOnEnabled : public Behaviour {
public:
    void onEnable() override;
};

/// Destroys its object when its animation ends with the event destroyObject.
class AnimEvent : public Behaviour {
public:
    void destroyObject();
    bool onAnimationEvent(std::string_view name, int argument) override;
};

/// Markers without behaviour of their own, kept so authored objects can carry them.
class TurnOnObjectOnEnable : public Behaviour {
public:
    Ref<Object> toBeDisabledOrEnabled;
    FIELDS(toBeDisabledOrEnabled)
};
class DoNotReturn : public Behaviour {};

} // namespace fm
