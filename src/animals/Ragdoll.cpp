// The limp fall: bones recorded at creation, bodies and joints made at the first death, the bones put
// back when the creature goes to the pool and made kinematic again when it comes back.
#include "animals/Ragdoll.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fm {
namespace {

void collectBones(Object& at, std::vector<Ref<Object>>& out) {
    for (Object* child : at.children()) {
        out.emplace_back(child);
        collectBones(*child, out);
    }
}

} // namespace

void Ragdoll::onStart() { recordBones(); }

void Ragdoll::recordBones() {
    if (!allBones.empty() || !skeleton) return;
    collectBones(*skeleton, allBones);
    for (const Ref<Object>& bone : allBones) {
        allBonesRot.push_back(bone->localRotation());
        allBonesLoc.push_back(bone->localPosition());
    }
}

void Ragdoll::buildRig() {
    if (built_) return;
    built_ = true;
    recordBones();
    if (allBones.empty()) return;
    const float mass = totalMass / static_cast<float>(allBones.size());
    for (const Ref<Object>& boneRef : allBones) {
        Object& bone = *boneRef;
        // The limb reaches toward its first child bone; an end bone is a small ball.
        vec3 reach(0, limbRadius * 2, 0);
        if (!bone.children().empty()) reach = bone.children().front()->localPosition();
        const float length = glm::length(reach);
        auto* shape = bone.add<CapsuleCollider>();
        shape->radius = limbRadius;
        shape->height = std::max(length, limbRadius * 2);
        shape->center = reach * 0.5f;
        const vec3 along = length > 1e-4f ? glm::abs(reach / length) : vec3(0, 1, 0);
        shape->direction = along.x > along.y && along.x > along.z ? 0 : (along.z > along.y ? 2 : 1);
        shape->setEnabled(false);
        auto* body = bone.add<Rigidbody>();
        body->mass = mass;
        body->kinematic = true;
        body->angularDrag = 2;
        body->drag = 0.5f;
        body->setEnabled(false);
        ragdollColiders.emplace_back(shape);
        ragdollRigs.emplace_back(body);
    }
    // Each bone hangs from the bone above it; the first is the root and hangs from nothing.
    for (std::size_t i = 1; i < allBones.size(); ++i) {
        Object* up = allBones[i]->parent();
        Rigidbody* above = up ? up->get<Rigidbody>() : nullptr;
        if (!above) continue;
        auto* joint = allBones[i]->add<ConeJoint>();
        joint->connectedBody = Ref<Rigidbody>(above);
        joint->axis = vec3(0, 1, 0);
        joint->swing1 = joint->swing2 = 50;
        joint->twist = 15;
        joint->setEnabled(false);
        characterJoints.emplace_back(joint);
    }
}

void Ragdoll::enableRagDoll() {
    buildRig();
    if (myAnim) myAnim->setEnabled(false);
    for (const Ref<Collider>& c : livingColiders)
        if (c) c->setEnabled(false);
    for (const Ref<CapsuleCollider>& c : ragdollColiders)
        if (c) c->setEnabled(true);
    for (const Ref<Rigidbody>& rig : ragdollRigs) {
        if (!rig) continue;
        if (rig->enabled() && !rig->kinematic) {
            rig->setVelocity(vec3(0));
            rig->setAngularVelocity(vec3(0));
        }
        rig->kinematic = false;
        rig->setEnabled(true);
    }
    for (const Ref<Joint>& joint : characterJoints)
        if (joint) joint->setEnabled(true);
    ragDollOn = true;
}

void Ragdoll::disableRagDoll() {
    for (const Ref<Joint>& joint : characterJoints)
        if (joint) joint->setEnabled(false);
    for (const Ref<Rigidbody>& rig : ragdollRigs) {
        if (!rig) continue;
        if (rig->enabled() && !rig->kinematic) {
            rig->setVelocity(vec3(0));
            rig->setAngularVelocity(vec3(0));
        }
        rig->kinematic = true;
        rig->setEnabled(false);
    }
    for (const Ref<CapsuleCollider>& c : ragdollColiders)
        if (c) c->setEnabled(false);
    if (!allBones.empty() && allBones.front()) {
        Object& root = *allBones.front();
        root.setLocalRotation(defaultRot180 ? glm::angleAxis(glm::radians(180.0f), vec3(0, 1, 0)) : quat(1, 0, 0, 0));
        root.setLocalPosition(allBonesLoc.front());
    }
    for (const Ref<Collider>& c : livingColiders)
        if (c) c->setEnabled(true);
    ragDollOn = false;
    if (myAnim) myAnim->setEnabled(true);
}

void Ragdoll::onEnable() { disableRagDoll(); }

void Ragdoll::onDisable() {
    // Back to the pose it was made in, for its next life.
    for (std::size_t i = 0; i < allBones.size(); ++i) {
        if (!allBones[i]) continue;
        allBones[i]->setLocalRotation(allBonesRot[i]);
        allBones[i]->setLocalPosition(allBonesLoc[i]);
    }
}

void Ragdoll::onFrame() {
    if (!turnOnRagDoll) return;
    turnOnRagDoll = false;
    enableRagDoll();
}

REGISTER_BEHAVIOUR(Ragdoll)

} // namespace fm
