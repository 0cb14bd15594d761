/*
 * Turns a clip's keys into bone transforms at a given moment. bind matches tracks to skeleton
 * indices once, localTime maps a running time into the clip, and sample evaluates each track's
 * curves and blends them into a pose. The index list must come from bind on the same clip, because
 * it is read in track order.
 */
#include "engine/animation/Clip.h"

#include "engine/animation/Skeleton.h"
#include "engine/math/Maths.h"

#include <algorithm>

namespace fm {

namespace {
vec3 catmullRom(vec3 p0, vec3 p1, vec3 p2, vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}
} // namespace

vec3 Curve::sample(float time) const {
    const int n = static_cast<int>(times.size());
    if (n == 0) return vec3(0);
    if (n == 1 || time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    // Finds the last key at or before time: for keys 0, 1, 3 and time 2, i is 1 and t is 0.5. The
    // early returns guarantee that key i + 1 exists.
    int i = static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    float span = times[i + 1] - times[i];
    float t = span > 0 ? (time - times[i]) / span : 0;
    // At the ends the missing neighbour is replaced by the end key itself.
    vec3 before = values[std::max(i - 1, 0)], after = values[std::min(i + 2, n - 1)];
    return catmullRom(before, values[i], values[i + 1], after, t);
}

float Clip::localTime(double time) const {
    if (length <= 0) return 0;
    if (!loop) return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
    double wrapped = std::fmod(time, static_cast<double>(length));
    // fmod keeps the sign of its input, so -0.25 in a 1 s loop becomes 0.75.
    if (wrapped < 0) wrapped += length;
    return static_cast<float>(wrapped);
}

std::vector<int> Clip::bind(const Skeleton& skeleton) const {
    std::vector<int> out;
    out.reserve(tracks.size());
    for (const auto& track : tracks) out.push_back(skeleton.indexOf(track.bone));
    return out;
}

void Clip::sample(float time, const std::vector<int>& bones, Pose& pose, float weight) const {
    if (weight <= 0) return;
    for (std::size_t t = 0; t < tracks.size() && t < bones.size(); ++t) {
        int b = bones[t];
        if (b < 0 || b >= static_cast<int>(pose.bones.size())) continue;
        const BoneTrack& track = tracks[t];
        // Starting from the pose's own value means channels without keys blend with themselves and
        // stay unchanged.
        BonePose value = pose.bones[b];
        std::uint8_t channels = 0;
        if (!track.position.empty()) value.position = track.position.sample(time), channels |= kPosition;
        if (!track.rotation.empty()) value.rotation = math::euler(track.rotation.sample(time)), channels |= kRotation;
        if (!track.scale.empty()) value.scale = track.scale.sample(time), channels |= kScale;
        pose.bones[b] = blendBone(pose.bones[b], value, weight);
        pose.touched[b] |= channels;
    }
}

} // namespace fm
