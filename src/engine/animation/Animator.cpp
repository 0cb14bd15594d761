/*
 * Gives game code its handle on a figure's state machine: parameters, the state playing on each
 * layer, and IK and look-at goals. All of that lives in one State, which ready() builds from the
 * controller and override files on first use, so nearly every call here goes through it. Changing
 * the controller throws the State away, while changing the overrides rebuilds it and carries
 * progress over. Enabled animators also stand in a shared list, which the engine loop walks each
 * frame.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorState.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(Animator)

namespace {
std::vector<Animator*>& runningList() {
    // Never destroyed: objects kept across loads may outlive every other static at exit.
    static auto* list = new std::vector<Animator*>;
    return *list;
}
} // namespace

Animator::Animator() = default;
// Only the settings are copied. The copy builds its own State on first use and joins the running
// list through its own onEnable.
Animator::Animator(const Animator& other)
    : Behaviour(other), controller(other.controller), overrides(other.overrides),
      animateWhenUnseen(other.animateWhenUnseen), speed(other.speed) {}
// The list holds plain pointers, so an animator must leave it here even if onDisable did not run.
Animator::~Animator() { std::erase(runningList(), this); }

const std::vector<Animator*>& Animator::running() { return runningList(); }
void Animator::onEnable() {
    // A second entry would advance the figure twice in one frame.
    if (std::find(runningList().begin(), runningList().end(), this) == runningList().end())
        runningList().push_back(this);
}
void Animator::onDisable() { std::erase(runningList(), this); }

// 32-bit FNV-1a hash, relying on unsigned wrap-around. Callers can work out an id once and skip
// the string comparisons. The unsigned char keeps bytes above 127 from being sign-extended.
std::uint32_t Animator::idOf(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

Animator::State& Animator::ready() {
    if (state_) return *state_;
    // Stored before anything is loaded, so a missing controller or a failed load leaves an empty
    // State, and later calls return it without trying the files again.
    state_ = std::make_unique<State>();
    State& s = *state_;
    if (controller.empty()) return s;
    try {
        s.machine = Controller::load(controller);
        // Inside the same try as the machine: an override set that fails to load also leaves the
        // figure without its machine.
        if (!overrides.empty()) s.overrides = OverrideSet::load(overrides);
    } catch (const Fault& f) {
        // A broken machine leaves the figure in its bind pose; the fault is reported once.
        s.machine = nullptr;
        reportFault("Animator", f.what());
        return s;
    }
    for (const auto& p : s.machine->parameters) s.parameters.push_back({p.name, idOf(p.name), p.type, p.initial});
    for (const auto& l : s.machine->layers) {
        LayerRun run;
        run.current.state = l.initialState;
        run.weight = l.weight;
        s.layers.push_back(run);
    }
    return s;
}

// Const getters build the State too, so even a plain read may load files the first time.
const Animator::State* Animator::readyConst() const { return &const_cast<Animator*>(this)->ready(); }

AnimatorParameter* Animator::find(std::string_view name) {
    for (auto& p : ready().parameters)
        if (p.name == name) return &p;
    return nullptr;
}
AnimatorParameter* Animator::find(std::uint32_t id) {
    for (auto& p : ready().parameters)
        if (p.id == id) return &p;
    return nullptr;
}
const AnimatorParameter* Animator::find(std::string_view name) const { return const_cast<Animator*>(this)->find(name); }
const AnimatorParameter* Animator::find(std::uint32_t id) const { return const_cast<Animator*>(this)->find(id); }

namespace {
// Unknown parameters are harmless: setting one does nothing, reading one gives zero.
void store(AnimatorParameter* p, float v) {
    if (!p) return;
    // Values are all kept as floats. Storing 2.7 gives 2 in an Int and 2.7 in a Float; in a Bool
    // or trigger anything but zero becomes 1.
    p->value = p->type == ParameterType::Int     ? std::trunc(v)
               : p->type == ParameterType::Float ? v
                                                 : (v != 0 ? 1.f : 0.f);
}
float read(const AnimatorParameter* p) { return p ? p->value : 0; }
} // namespace

void Animator::setFloat(std::string_view name, float v) { store(find(name), v); }
void Animator::setInt(std::string_view name, int v) { store(find(name), static_cast<float>(v)); }
void Animator::setBool(std::string_view name, bool v) { store(find(name), v ? 1.f : 0.f); }
void Animator::setTrigger(std::string_view name) { store(find(name), 1); }
void Animator::resetTrigger(std::string_view name) { store(find(name), 0); }
void Animator::setFloat(std::uint32_t id, float v) { store(find(id), v); }
void Animator::setInt(std::uint32_t id, int v) { store(find(id), static_cast<float>(v)); }
void Animator::setBool(std::uint32_t id, bool v) { store(find(id), v ? 1.f : 0.f); }
void Animator::setTrigger(std::uint32_t id) { store(find(id), 1); }
void Animator::resetTrigger(std::uint32_t id) { store(find(id), 0); }
float Animator::getFloat(std::string_view name) const { return read(find(name)); }
int Animator::getInt(std::string_view name) const { return static_cast<int>(read(find(name))); }
bool Animator::getBool(std::string_view name) const { return read(find(name)) != 0; }
float Animator::getFloat(std::uint32_t id) const { return read(find(id)); }
int Animator::getInt(std::uint32_t id) const { return static_cast<int>(read(find(id))); }
bool Animator::getBool(std::uint32_t id) const { return read(find(id)) != 0; }
bool Animator::hasParameter(std::string_view name) const { return find(name) != nullptr; }
const std::vector<AnimatorParameter>& Animator::parameters() const { return readyConst()->parameters; }

void Animator::setController(std::string address) {
    controller = std::move(address);
    // Parameters, layer times and goals are lost here; the next call that needs them loads the new
    // controller.
    state_.reset();
}
void Animator::setOverrides(std::string address) {
    overrides = std::move(address);
    // Keeps parameters and layer times: only the clips change.
    if (!state_) return;
    // Moved aside because ready() builds only when state_ is empty.
    auto keep = std::move(state_);
    ready();
    state_->parameters = keep->parameters;
    // The counts differ when the reload failed and left no layers; old layer runs would then have
    // no machine behind them.
    if (state_->layers.size() == keep->layers.size()) state_->layers = keep->layers;
}

void Animator::reset() {
    // IK goals and the look-at target outlive a reset, while parameters return to their initial
    // values and layers to their initial states.
    auto ik = state_ ? state_->ik : std::array<IKTarget, 4>{};
    auto look = state_ ? state_->lookAt : LookAtTarget{};
    state_.reset();
    ready();
    state_->ik = ik;
    state_->lookAt = look;
}

void Animator::rebind() { ready().bound = false; }

// Returns false and changes nothing for an unknown state, a layer out of range or a figure without
// a machine.
bool Animator::play(std::string_view state, int layer, float blend) {
    State& s = ready();
    if (!s.machine || layer < 0 || layer >= static_cast<int>(s.layers.size())) return false;
    const auto& states = s.machine->layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != state) continue;
        LayerRun& run = s.layers[layer];
        if (blend <= 0) {
            // Without a blend the state starts at once, and clearing next drops any transition
            // under way.
            run.current = Playing{static_cast<int>(i)};
            run.next = Playing{};
        } else {
            // With a blend the current state stays while next fades in. Calling this during a
            // transition replaces its target and restarts the blend from zero.
            run.next = Playing{static_cast<int>(i)};
            run.blendElapsed = 0;
            run.blendDuration = blend;
        }
        return true;
    }
    return false;
}

std::string_view Animator::currentState(int layer) const {
    const State* s = readyConst();
    if (!s->machine || layer < 0 || layer >= static_cast<int>(s->layers.size())) return {};
    const LayerRun& run = s->layers[layer];
    // During a transition the state being entered is reported, and normalizedTime follows the same
    // choice, so the two agree.
    int state = run.next.state >= 0 ? run.next.state : run.current.state;
    return s->machine->layers[layer].states[state].name;
}
double Animator::normalizedTime(int layer) const {
    const State* s = readyConst();
    if (layer < 0 || layer >= static_cast<int>(s->layers.size())) return 0;
    const LayerRun& run = s->layers[layer];
    return run.next.state >= 0 ? run.next.time : run.current.time;
}
bool Animator::inTransition(int layer) const {
    const State* s = readyConst();
    return layer >= 0 && layer < static_cast<int>(s->layers.size()) && s->layers[layer].next.state >= 0;
}
void Animator::setLayerWeight(int layer, float weight) {
    State& s = ready();
    // Weights are held between 0 and 1, so 1.5 becomes 1; a layer out of range is ignored.
    if (layer >= 0 && layer < static_cast<int>(s.layers.size())) s.layers[layer].weight = std::clamp(weight, 0.f, 1.f);
}
int Animator::layerCount() const { return static_cast<int>(readyConst()->layers.size()); }
const Skeleton& Animator::skeleton() const { return readyConst()->skeleton; }

// Only stored here; the engine loop applies the goals before rendering, after the animators have
// advanced.
void Animator::setIKTarget(IKGoal goal, const IKTarget& target) { ready().ik[static_cast<int>(goal)] = target; }
IKTarget Animator::ikTarget(IKGoal goal) const { return readyConst()->ik[static_cast<int>(goal)]; }
void Animator::setLookAt(const LookAtTarget& target) { ready().lookAt = target; }
const LookAtTarget& Animator::lookAt() const { return readyConst()->lookAt; }

} // namespace fm
