#pragma once
// SpringBone: makes a part (a pony tail, a bunch of hair, a feather) lag and swing behind the
// animated motion. The tip is simulated as a damped point pulled toward where the animation puts it;
// the part then turns toward the simulated tip. `dynamicRatio` blends the animated pose (0) with the
// simulated one (1), so hair can settle while a figure sits and swing while it runs.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class SpringBone : public Behaviour {
public:
    /// Where the tip lies in the part's own space.
    vec3 tip{0, -0.3f, 0};
    float stiffness = 60;
    float damping = 8;
    float gravity = 2;
    float dynamicRatio = 1;
    FIELDS(tip, stiffness, damping, gravity, dynamicRatio)

    /// Engine: moves the simulated tip and turns the part.
    void simulate(float seconds);
    static const std::vector<SpringBone*>& running();

    void onEnable() override;
    void onDisable() override;
    ~SpringBone() override;

private:
    vec3 tipPosition_{0}, tipVelocity_{0};
    bool started_ = false;
    /// The rotation the animation (or the build) gave the part, and the one written last.
    quat animated_{1, 0, 0, 0}, written_{1, 0, 0, 0};
};

} // namespace fm
