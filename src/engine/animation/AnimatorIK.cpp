// The IK pass of an animator: hands and feet reach their targets, then the body and head turn
// toward the look-at point. Runs after the scene's onIK callbacks, which set the goals.
#include "engine/animation/AnimatorState.h"
#include "engine/animation/IK.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"

namespace fm {

namespace {
Object* part(const Animator::State& s, const std::string& name) {
    int b = s.skeleton.indexOf(name);
    return b < 0 ? nullptr : s.skeleton.bones()[b].part.get();
}

void reachGoal(const Animator::State& s, const std::vector<std::string>& chain, const IKTarget& t) {
    if (chain.size() != 3 || (t.positionWeight <= 0 && t.rotationWeight <= 0)) return;
    Object *upper = part(s, chain[0]), *middle = part(s, chain[1]), *end = part(s, chain[2]);
    if (!upper || !middle || !end) return;
    ik::reach(*upper, *middle, *end, t.position, t.positionWeight);
    if (t.rotationWeight > 0) end->setRotation(math::slerp(end->rotation(), t.rotation, t.rotationWeight));
}
} // namespace

void Animator::applyIK() {
    State& s = ready();
    if (!s.machine || !s.bound || !(seen_ || animateWhenUnseen)) return;
    const RigDef& rig = s.machine->rig;
    reachGoal(s, rig.leftHand, s.ik[static_cast<int>(IKGoal::LeftHand)]);
    reachGoal(s, rig.rightHand, s.ik[static_cast<int>(IKGoal::RightHand)]);
    reachGoal(s, rig.leftFoot, s.ik[static_cast<int>(IKGoal::LeftFoot)]);
    reachGoal(s, rig.rightFoot, s.ik[static_cast<int>(IKGoal::RightFoot)]);
    const LookAtTarget& look = s.lookAt;
    if (look.weight <= 0) return;
    // The body takes a share of the turn, the head finishes it.
    if (Object* body = part(s, rig.body)) ik::aim(*body, look.position, look.weight * look.bodyWeight * 0.5f, 30);
    if (Object* head = part(s, rig.head)) ik::aim(*head, look.position, look.weight * look.headWeight, 70);
}

} // namespace fm
