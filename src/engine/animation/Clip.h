#pragma once
// Clip: keyframed motion for a figure's bones, read from data/animations/*.json. Each bone may carry
// position, rotation (Euler degrees) and scale curves; a clip has a length, loops or holds its last
// frame, and names events at times that call behaviours on the animated object (tool hits, bites).
#include "engine/animation/Pose.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Skeleton;

/// Keys of one vec3 channel, sorted by time, interpolated smoothly (Catmull-Rom through the keys).
struct Curve {
    std::vector<float> times;
    std::vector<vec3> values;

    bool empty() const { return times.empty(); }
    vec3 sample(float time) const;
};

struct BoneTrack {
    std::string bone;
    Curve position, rotation, scale;
};

struct ClipEvent {
    float time = 0;
    /// The name behaviours answer in onAnimationEvent.
    std::string call;
    int argument = 0;
};

class Clip {
public:
    std::string address;
    float length = 1;
    bool loop = true;
    std::vector<BoneTrack> tracks;
    std::vector<ClipEvent> events;

    /// Reads a clip; data errors throw a Fault naming the address and the entry.
    static std::shared_ptr<const Clip> parse(std::string_view text, std::string_view address);
    /// Loads (once) and caches a clip by address, e.g. "animations/walk.json".
    static std::shared_ptr<const Clip> load(std::string_view address);

    /// For each track, the index of its bone in `skeleton` (-1 when the figure lacks it).
    std::vector<int> bind(const Skeleton& skeleton) const;
    /// Blends the clip's transforms at clip time `time` (seconds) into `pose` by `weight`, for the
    /// bones it animates; `bones` comes from bind(). Channels a track lacks keep the pose's value.
    void sample(float time, const std::vector<int>& bones, Pose& pose, float weight = 1) const;
    /// The clip-local time for a running time: wrapped when looping, held at the end otherwise.
    float localTime(double time) const;

    /// Calls `fire` for each event crossed going from `from` (exclusive) to `to` (inclusive), both running
    /// times in seconds, once per loop crossed.
    template <class F> void eventsBetween(double from, double to, F&& fire) const;
};

template <class F> void Clip::eventsBetween(double from, double to, F&& fire) const {
    if (events.empty() || to <= from) return;
    for (const auto& e : events) {
        if (!loop) {
            if (from < e.time && e.time <= to) fire(e);
            continue;
        }
        // Every k with from < e.time + k*length <= to.
        double first = std::floor((from - e.time) / length) + 1;
        for (double k = first; e.time + k * length <= to; k += 1) fire(e);
    }
}

} // namespace fm
