// Playing the machine: binding clips to the figure, advancing each layer's states, firing clip
// events, taking transitions, and composing the layers into one pose written onto the parts.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorState.h"
#include "engine/core/Fault.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace fm {

namespace {

// Ties the machine to the figure's present parts. The clips table is rebuilt in the machine's own
// layer and state order, because stepping and sampling index it with those same numbers.
void bindFigure(Animator::State& s, Object& root) {
    s.skeleton = Skeleton::fromParts(root);
    s.clips.clear();
    s.layers.resize(s.machine->layers.size());
    for (std::size_t l = 0; l < s.machine->layers.size(); ++l) {
        const LayerDef& layer = s.machine->layers[l];
        auto& states = s.clips.emplace_back();
        for (const auto& state : layer.states) {
            auto& bound = states.emplace_back();
            for (const auto& entry : state.clips) {
                std::string_view address = s.overrides ? s.overrides->resolve(entry.clip) : entry.clip;
                auto clip = Clip::load(address);
                bound.push_back({clip, clip->bind(s.skeleton), entry.threshold});
            }
        }
        auto& mask = s.layers[l].mask;
        // With no mask names every bone starts as driven; otherwise only named bones are, and
        // names the skeleton lacks are skipped.
        mask.assign(s.skeleton.size(), layer.mask.empty());
        for (const auto& name : layer.mask)
            if (int b = s.skeleton.indexOf(name); b >= 0) mask[b] = true;
    }
    s.bound = true;
}

/// The two clips of a state's blend nearest its parameter, and how far between them.
struct BlendPick {
    int a = 0, b = 0;
    float t = 0;
};

// Expects clips in order of rising threshold. With thresholds 0, 2 and 6 and a value of 3, the
// loop stops at i = 1 and t is (3 - 2) / 4 = 0.25. Values past either end hold the end clip.
// Callers rule out an empty list first, since {} still points at clip 0.
BlendPick pick(const Animator::State& s, const StateDef& def, const std::vector<BoundClip>& clips) {
    int n = static_cast<int>(clips.size());
    if (n <= 1 || def.blendParameter < 0) return {};
    float v = s.parameters[def.blendParameter].value;
    if (v <= clips.front().threshold) return {0, 0, 0};
    if (v >= clips.back().threshold) return {n - 1, n - 1, 0};
    int i = 0;
    while (i + 2 < n && v >= clips[i + 1].threshold) ++i;
    float span = clips[i + 1].threshold - clips[i].threshold;
    return {i, i + 1, span > 0 ? (v - clips[i].threshold) / span : 0};
}

// Mixing the lengths lets both clips share one normalised time and stay in step: 1 s and 2 s at t
// = 0.25 give 1.25 s.
float stateLength(const BlendPick& p, const std::vector<BoundClip>& clips) {
    return clips[p.a].clip->length * (1 - p.t) + clips[p.b].clip->length * p.t;
}

/// Where in its loop a state is shown: its normalised time moved on by its cycle offset.
double shownTime(const Animator::State& s, const StateDef& def, double time) {
    // The offset moves the shown pose and the events, but not exit times, which are tested against
    // the raw time.
    return time + (def.cycleOffsetParameter >= 0 ? s.parameters[def.cycleOffsetParameter].value : 0.0f);
}

float stateSpeed(const Animator::State& s, const StateDef& def) {
    return def.speed * (def.speedParameter >= 0 ? s.parameters[def.speedParameter].value : 1.0f);
}

bool holds(const Animator::State& s, const ConditionDef& c) {
    float v = s.parameters[c.parameter].value;
    switch (c.op) {
    case ConditionOp::IsTrue:
        return v != 0;
    case ConditionOp::IsFalse:
        return v == 0;
    case ConditionOp::Greater:
        return v > c.value;
    case ConditionOp::Less:
        return v < c.value;
    case ConditionOp::Equal:
        return v == c.value;
    case ConditionOp::NotEqual:
        return v != c.value;
    }
    return false;
}

// With exitTime 0.8, a looping state at time 2.85 may leave (0.85 into its loop), but at 3.1 it
// waits until 3.8. The fraction never reaches 1, so the last clause lets an exit time of 1 pass
// once the first loop is done.
bool exitReached(const TransitionDef& t, double time, bool looping) {
    if (t.exitTime < 0) return true;
    // A looping state may leave at its exit point in any loop; a held one once past it.
    double within = looping ? time - std::floor(time) : time;
    return within >= t.exitTime || (looping && time >= 1 && t.exitTime >= 1);
}

// Runs only for the transition taken, so a trigger stays set while another condition blocks it.
// Layers go in order, so a trigger used by one layer already reads 0 for later layers in that
// step.
void consumeTriggers(Animator::State& s, const TransitionDef& t) {
    for (const auto& c : t.conditions)
        if (s.parameters[c.parameter].type == ParameterType::Trigger) s.parameters[c.parameter].value = 0;
}

void sampleState(const Animator::State& s, int layer, const Playing& p, Pose& pose) {
    const StateDef& def = s.machine->layers[layer].states[p.state];
    const auto& clips = s.clips[layer][p.state];
    if (clips.empty()) return;
    BlendPick b = pick(s, def, clips);
    const double time = shownTime(s, def, p.time);
    const Clip& a = *clips[b.a].clip;
    a.sample(a.localTime(time * a.length), clips[b.a].bones, pose, 1);
    if (b.t > 0) {
        const Clip& c = *clips[b.b].clip;
        c.sample(c.localTime(time * c.length), clips[b.b].bones, pose, b.t);
    }
}

void blendInto(Pose& base, const Pose& over, float t, const std::vector<bool>& mask) {
    for (std::size_t i = 0; i < base.bones.size(); ++i) {
        if (!over.touched[i] || !mask[i]) continue;
        base.bones[i] = blendBone(base.bones[i], over.bones[i], t);
        base.touched[i] |= over.touched[i];
    }
}

} // namespace

namespace {
/// Advances one playing state and calls `fire` for the events of its heaviest clip.
template <class F> void step(Animator::State& s, int layer, Playing& p, float seconds, F&& fire) {
    const StateDef& def = s.machine->layers[layer].states[p.state];
    const auto& clips = s.clips[layer][p.state];
    if (clips.empty()) {
        // A state with no clip (an idle override layer) only keeps time.
        p.time += seconds * stateSpeed(s, def);
        p.fresh = false;
        return;
    }
    BlendPick b = pick(s, def, clips);
    float length = std::max(stateLength(b, clips), 1e-4f);
    // eventsBetween leaves out its start, so starting just below 0 lets an event at time 0 fire on
    // entry.
    double from = p.fresh ? -1e-9 : p.time;
    p.time += seconds * stateSpeed(s, def) / length;
    p.fresh = false;
    // Events fire where the shown pose is, offset and all, so a step sounds as the foot lands.
    const double offset = shownTime(s, def, 0);
    // Firing from both clips would sound each step of a walk and run blend twice. Running
    // backwards fires nothing, because eventsBetween needs an end after its start.
    const Clip& heaviest = *clips[b.t > 0.5f ? b.b : b.a].clip;
    heaviest.eventsBetween((from + offset) * heaviest.length, (p.time + offset) * heaviest.length, fire);
}

bool looping(const Animator::State& s, int layer, int state) {
    const auto& clips = s.clips[layer][state];
    return clips.empty() || clips.front().clip->loop;
}

// The first passing transition in declared order wins. None is considered during a blend, so a
// layer plays at most two states.
void takeTransitions(Animator::State& s, int layer) {
    LayerRun& run = s.layers[layer];
    if (run.next.state >= 0) return;
    for (const auto& t : s.machine->layers[layer].transitions) {
        if (t.from >= 0 && t.from != run.current.state) continue;
        // Without this, an any-state transition whose conditions stay true would keep restarting
        // the state it leads to.
        if (t.from < 0 && t.to == run.current.state) continue;
        if (!exitReached(t, run.current.time, looping(s, layer, run.current.state))) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return holds(s, c); })) continue;
        consumeTriggers(s, t);
        run.next = Playing{t.to};
        run.blendElapsed = 0;
        run.blendDuration = t.duration;
        return;
    }
}

void finishBlend(LayerRun& run, float seconds) {
    if (run.next.state < 0) return;
    run.blendElapsed += seconds;
    if (run.blendElapsed < run.blendDuration) return;
    run.current = run.next;
    run.next = Playing{};
}
} // namespace

void Animator::advance(float seconds) {
    State& s = ready();
    if (!s.machine) return;
    if (!s.bound) bindFigure(s, object());
    float dt = seconds * speed;
    std::vector<ClipEvent> fired;
    auto collect = [&](const ClipEvent& e) { fired.push_back(e); };
    for (int l = 0; l < static_cast<int>(s.layers.size()); ++l) {
        LayerRun& run = s.layers[l];
        step(s, l, run.current, dt, collect);
        if (run.next.state >= 0) step(s, l, run.next, dt, collect);
        finishBlend(run, dt);
        // Coming after finishBlend, this can start a new blend in the very step that ended the old
        // one.
        takeTransitions(s, l);
    }
    if (seen_ || animateWhenUnseen) {
        s.pose = s.skeleton.bindPose();
        for (int l = 0; l < static_cast<int>(s.layers.size()); ++l) {
            const LayerRun& run = s.layers[l];
            // The layer samples onto a copy of the result so far, so channels its clips lack keep
            // the lower layers' values. Clearing touched makes the flags mark this layer's bones
            // alone.
            Pose layerPose = s.pose;
            std::fill(layerPose.touched.begin(), layerPose.touched.end(), 0);
            sampleState(s, l, run.current, layerPose);
            if (run.next.state >= 0) {
                // The copy keeps the touched flags of the state being left, so blendInto still
                // moves those bones when the entered state has no clip.
                Pose into = layerPose;
                // Fading into a state with no clip fades toward the layers below, not a frozen pose.
                if (s.clips[l][run.next.state].empty())
                    for (std::size_t b = 0; b < into.bones.size(); ++b)
                        if (into.touched[b]) into.bones[b] = s.pose.bones[b];
                sampleState(s, l, run.next, into);
                float f = run.blendDuration > 0 ? run.blendElapsed / run.blendDuration : 1;
                blendInto(layerPose, into, f, run.mask);
            }
            // The base layer always goes on in full, whatever its weight; a later layer at 0.5
            // moves its bones halfway.
            blendInto(s.pose, layerPose, l == 0 ? 1.0f : run.weight, run.mask);
        }
        s.skeleton.apply(s.pose);
    }
    // Events go out last: a handler may change parameters, disable or destroy this animator.
    Ref<Animator> self(this);
    for (const auto& e : fired) {
        // Gathered afresh for each event and held by Ref, because a handler may add or remove
        // behaviours while the list is walked.
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& b : object().behaviours()) receivers.emplace_back(b.get());
        for (auto& r : receivers)
            if (Behaviour* b = r.get(); b && b != this)
                guarded(e.call, [&] { b->onAnimationEvent(e.call, e.argument); });
        // The self test must come first: once a handler has destroyed this animator, objectPtr()
        // would read a dead object.
        if (!self.get() || !objectPtr()) return;
    }
}

} // namespace fm
