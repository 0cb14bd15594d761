#pragma once
// A bone's local transform and a whole pose: what clips produce, layers blend and animators write
// onto the part objects of a figure.
#include "engine/math/Vec.h"

#include <cstdint>
#include <vector>

namespace fm {

struct BonePose {
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1};
};

/// Blends two bone transforms; t = 0 gives a, t = 1 gives b.
BonePose blendBone(const BonePose& a, const BonePose& b, float t);

/// Which channels of a bone something animated.
enum PoseChannel : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

/// One transform per bone of a skeleton, with the channels something animated this frame.
struct Pose {
    std::vector<BonePose> bones;
    std::vector<std::uint8_t> touched;

    void resize(std::size_t count) {
        bones.assign(count, BonePose{});
        touched.assign(count, 0);
    }
};

} // namespace fm
