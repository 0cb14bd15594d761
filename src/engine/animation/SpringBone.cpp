#include "engine/animation/SpringBone.h"

#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(SpringBone)

namespace {
std::vector<SpringBone*>& runningList() {
    // Never destroyed: objects kept across loads may outlive every other static at exit.
    static auto* list = new std::vector<SpringBone*>;
    return *list;
}
} // namespace

const std::vector<SpringBone*>& SpringBone::running() { return runningList(); }
void SpringBone::onEnable() {
    if (std::find(runningList().begin(), runningList().end(), this) == runningList().end())
        runningList().push_back(this);
    started_ = false;
}
void SpringBone::onDisable() { std::erase(runningList(), this); }
SpringBone::~SpringBone() { std::erase(runningList(), this); }

void SpringBone::simulate(float seconds) {
    Object& part = object();
    // A rotation other than the one written last came from the animation or the game: it is the new rest.
    if (!started_ || part.localRotation() != written_) animated_ = part.localRotation();
    part.setLocalRotation(animated_);
    vec3 goal = part.transformPoint(tip);
    if (!started_) {
        tipPosition_ = goal;
        tipVelocity_ = vec3(0);
        started_ = true;
    }
    float dt = std::min(seconds, 1.0f / 30);
    vec3 pull = (goal - tipPosition_) * stiffness - tipVelocity_ * damping + vec3(0, -gravity, 0);
    tipVelocity_ += pull * dt;
    tipPosition_ += tipVelocity_ * dt;
    // Keep the tip at its length from the root.
    vec3 root = part.position();
    float length = glm::length(goal - root);
    vec3 along = math::normalized(tipPosition_ - root);
    if (!math::isZero(along)) tipPosition_ = root + along * length;

    vec3 from = goal - root, to = tipPosition_ - root;
    if (!math::isZero(from) && !math::isZero(to)) {
        quat swing = math::fromToRotation(from, to);
        quat turned =
            glm::normalize(math::slerp(kIdentity, swing, std::clamp(dynamicRatio, 0.f, 1.f)) * part.rotation());
        part.setRotation(turned);
    }
    written_ = part.localRotation();
}

} // namespace fm
