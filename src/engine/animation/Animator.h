#pragma once
// Animator: plays a figure's state machine and writes the resulting bone transforms onto the part
// objects below it, so renderers and attachments follow. Parameters are set by name or by hashed id
// (unknown names are harmless); clip events call onAnimationEvent on the behaviours of this object,
// on every peer, seen or not, with or without a renderer. A disabled animator holds its pose.
// Goals set during onIK (look-at, hands, feet) are applied after the IK callbacks each frame.
#include "engine/animation/Controller.h"
#include "engine/animation/Skeleton.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

struct AnimatorParameter {
    std::string name;
    std::uint32_t id = 0;
    ParameterType type = ParameterType::Float;
    float value = 0;
};

enum class IKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

struct IKTarget {
    vec3 position{0};
    quat rotation{1, 0, 0, 0};
    float positionWeight = 0, rotationWeight = 0;
};

struct LookAtTarget {
    vec3 position{0};
    float weight = 0, bodyWeight = 0, headWeight = 1;
};

class Animator : public Behaviour {
public:
    /// The state machine's address, e.g. "animations/figure.animator.json".
    std::string controller;
    /// Clip swaps for this figure (empty: none).
    std::string overrides;
    /// When false and no camera sees the figure, time and events still run but no pose is written.
    bool animateWhenUnseen = true;
    float speed = 1;
    FIELDS(controller, overrides, animateWhenUnseen, speed)

    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    /// The stable id of a parameter name (FNV-1a, 32 bits).
    static std::uint32_t idOf(std::string_view name);

    void setFloat(std::string_view name, float v);
    void setInt(std::string_view name, int v);
    void setBool(std::string_view name, bool v);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::uint32_t id, float v);
    void setInt(std::uint32_t id, int v);
    void setBool(std::uint32_t id, bool v);
    void setTrigger(std::uint32_t id);
    void resetTrigger(std::uint32_t id);
    float getFloat(std::string_view name) const;
    int getInt(std::string_view name) const;
    bool getBool(std::string_view name) const;
    float getFloat(std::uint32_t id) const;
    int getInt(std::uint32_t id) const;
    bool getBool(std::uint32_t id) const;
    bool hasParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& parameters() const;

    /// Swaps the state machine (address) or the override set; the machine restarts.
    void setController(std::string address);
    void setOverrides(std::string address);
    /// Back to every layer's initial state and every parameter's initial value.
    void reset();
    /// Reads the skeleton again from the parts below this object (after a part was swapped).
    void rebind();

    /// Goes to a named state of a layer, cross-fading over `blend` seconds (0 jumps); unknown names do
    /// nothing and return false.
    bool play(std::string_view state, int layer = 0, float blend = 0);
    /// The state the layer plays (or is blending into), and its normalised time (loops counted).
    std::string_view currentState(int layer = 0) const;
    double normalizedTime(int layer = 0) const;
    bool inTransition(int layer = 0) const;
    void setLayerWeight(int layer, float weight);
    int layerCount() const;

    /// Whether a camera sees the figure; the engine works it out each frame for figures that may skip
    /// their pose when unseen.
    void setSeen(bool seen) { seen_ = seen; }
    bool seen() const { return seen_; }

    // --- IK goals, applied after the onIK callbacks; weights 0 switch a goal off.
    void setIKTarget(IKGoal goal, const IKTarget& target);
    IKTarget ikTarget(IKGoal goal) const;
    void setLookAt(const LookAtTarget& target);
    const LookAtTarget& lookAt() const;

    const Skeleton& skeleton() const;
    /// Engine: advances the machine by `seconds`, fires events and writes the pose.
    void advance(float seconds);
    /// Engine: applies the IK goals to the parts.
    void applyIK();
    /// Every enabled animator of the scene.
    static const std::vector<Animator*>& running();

    void onEnable() override;
    void onDisable() override;

    /// The running side, defined inside the animation folder.
    struct State;

private:
    std::unique_ptr<State> state_;
    bool seen_ = true;
    State& ready();
    const State* readyConst() const;
    AnimatorParameter* find(std::string_view name);
    AnimatorParameter* find(std::uint32_t id);
    const AnimatorParameter* find(std::string_view name) const;
    const AnimatorParameter* find(std::uint32_t id) const;
};

} // namespace fm
