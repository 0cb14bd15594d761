#pragma once
// Controller: an animator's state machine, read from data/animations/*.animator.json. It declares
// the named parameters, and layers of states (a clip, or a 1-D blend of clips along a float
// parameter) joined by transitions with conditions, exit times and blend durations. Later layers
// override the bones in their mask. Override sets swap clips without copying the machine.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Clip;

enum class ParameterType { Float, Int, Bool, Trigger };

struct ParameterDef {
    std::string name;
    ParameterType type = ParameterType::Float;
    float initial = 0;
};

/// One clip of a state's blend, placed at `threshold` along the blend parameter.
struct BlendEntry {
    std::string clip;
    float threshold = 0;
};

struct StateDef {
    std::string name;
    /// One entry: a plain clip. Several: a 1-D blend along `blendParameter` (index into parameters).
    std::vector<BlendEntry> clips;
    int blendParameter = -1;
    float speed = 1;
    /// A float parameter that multiplies the speed, or -1.
    int speedParameter = -1;
    /// A float parameter added to the state's normalised time, or -1: figures that share a machine
    /// play the same loop each from a point of its own.
    int cycleOffsetParameter = -1;
};

enum class ConditionOp { IsTrue, IsFalse, Greater, Less, Equal, NotEqual };

struct ConditionDef {
    int parameter = -1;
    ConditionOp op = ConditionOp::IsTrue;
    float value = 0;
};

struct TransitionDef {
    /// Source state index, or -1 for "from any state".
    int from = -1;
    int to = 0;
    std::vector<ConditionDef> conditions;
    /// Normalised time of the source state after which the transition may fire; below 0: any time.
    float exitTime = -1;
    /// Blend length in seconds.
    float duration = 0.1f;
};

struct LayerDef {
    std::string name;
    float weight = 1;
    /// Bones this layer drives; empty drives every bone.
    std::vector<std::string> mask;
    int initialState = 0;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;
};

/// The figure's parts the IK pass works on.
struct RigDef {
    std::string head = "Head", body = "Torso";
    std::vector<std::string> leftHand{"ArmL", "ForearmL", "HandL"}, rightHand{"ArmR", "ForearmR", "HandR"};
    std::vector<std::string> leftFoot{"LegL", "ShinL", "FootL"}, rightFoot{"LegR", "ShinR", "FootR"};
};

class Controller {
public:
    std::string address;
    std::vector<ParameterDef> parameters;
    std::vector<LayerDef> layers;
    RigDef rig;

    /// Reads a machine; data errors throw a Fault naming the address and the entry.
    static std::shared_ptr<const Controller> parse(std::string_view text, std::string_view address);
    /// Loads (once) and caches a machine by address.
    static std::shared_ptr<const Controller> load(std::string_view address);
    int parameterIndex(std::string_view name) const;
};

/// Clip swaps for one controller: each state that names `from` plays `to` instead.
struct OverrideSet {
    std::string address;
    std::string controller;
    std::map<std::string, std::string, std::less<>> clips;

    /// Reads data/animations/*.overrides.json: {"controller": "...", "clips": {"old": "new"}}.
    static std::shared_ptr<const OverrideSet> load(std::string_view address);
    std::string_view resolve(std::string_view clip) const;
};

} // namespace fm
