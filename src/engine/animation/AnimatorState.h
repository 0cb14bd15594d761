#pragma once
// The running side of an Animator, private to the animation folder: the loaded machine, parameter
// values, the bound skeleton and each layer's playing states.
#include "engine/animation/Animator.h"
#include "engine/animation/Clip.h"

#include <array>

namespace fm {

struct BoundClip {
    std::shared_ptr<const Clip> clip;
    std::vector<int> bones;
    float threshold = 0;
};

/// A state being played: which one, and its normalised time, loops counted.
struct Playing {
    int state = -1;
    double time = 0;
    /// True until the first step, so events at time 0 fire once on entry.
    bool fresh = true;
};

struct LayerRun {
    Playing current, next;
    float blendElapsed = 0, blendDuration = 0;
    float weight = 1;
    /// Per bone: driven by this layer.
    std::vector<bool> mask;
};

struct Animator::State {
    std::shared_ptr<const Controller> machine;
    std::shared_ptr<const OverrideSet> overrides;
    std::vector<AnimatorParameter> parameters;
    /// [layer][state] -> the clips it plays, bound to the skeleton.
    std::vector<std::vector<std::vector<BoundClip>>> clips;
    std::vector<LayerRun> layers;
    Skeleton skeleton;
    bool bound = false;
    Pose pose;
    std::array<IKTarget, 4> ik{};
    LookAtTarget lookAt;
};

} // namespace fm
