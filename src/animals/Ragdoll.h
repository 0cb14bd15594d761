#pragma once
// Ragdoll: lets a creature's skeleton fall limp when it dies. Each named part of its model is a bone;
// the first time the creature dies every bone is given a body, a small capsule and a joint to the bone
// above it, all kept switched off while the creature lives, so the living cost nothing. Going limp
// stops the animator and hands the bones to the physics; a creature reused from the pool stands up
// in the pose it was made in, its bodies off again.
#include "engine/animation/Animator.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class Joint;
class Rigidbody;

class Ragdoll : public Behaviour {
public:
    /// The model object whose parts are the bones.
    Ref<Object> skeleton;
    Ref<Animator> myAnim;
    /// Colliders the creature uses while alive, off while limp.
    std::vector<Ref<Collider>> livingColiders;
    /// Radius of each limb's capsule, and the whole body's weight shared among the bones.
    float limbRadius = 0.08f, totalMass = 4;
    /// The root bone rests half a turn about the vertical.
    bool defaultRot180 = false;
    FIELDS(skeleton, myAnim, livingColiders, limbRadius, totalMass, defaultRot180)

    std::vector<Ref<Rigidbody>> ragdollRigs;
    std::vector<Ref<CapsuleCollider>> ragdollColiders;
    std::vector<Ref<Joint>> characterJoints;
    std::vector<Ref<Object>> allBones;
    std::vector<quat> allBonesRot;
    std::vector<vec3> allBonesLoc;
    /// A request to go limp on the next frame.
    bool turnOnRagDoll = false;
    bool ragDollOn = false;

    void enableRagDoll();
    void disableRagDoll();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void recordBones();
    void buildRig();
    bool built_ = false;
};

} // namespace fm
