// Reading state machines and override sets from data.
#include "engine/animation/Controller.h"

#include "engine/animation/Clip.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFieldCheck.h"
#include "engine/core/Fault.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fm {

namespace {
using json = nlohmann::json;

// Data files spell the types exactly like this; the lookup is case-sensitive, so "Float" is
// rejected as unknown.
const std::map<std::string, ParameterType, std::less<>> kParameterTypes{{"float", ParameterType::Float},
                                                                        {"int", ParameterType::Int},
                                                                        {"bool", ParameterType::Bool},
                                                                        {"trigger", ParameterType::Trigger}};
const std::map<std::string, ConditionOp, std::less<>> kOps{
    {"true", ConditionOp::IsTrue}, {"false", ConditionOp::IsFalse}, {">", ConditionOp::Greater},
    {"<", ConditionOp::Less},      {"==", ConditionOp::Equal},      {"!=", ConditionOp::NotEqual}};

// Accepts a bare type name or an object. "bool" alone leaves the initial value at its default,
// while {"type": "bool", "initial": true} stores 1. An object without "type" becomes a float, and
// one without "initial" starts at 0. Any other JSON kind makes value() throw, which guardedParse
// turns into a fault.
ParameterDef readParameter(const std::string& name, const json& j, const std::string& where) {
    ParameterDef p;
    p.name = name;
    std::string type = j.is_string() ? j.get<std::string>() : j.value("type", std::string("float"));
    auto it = kParameterTypes.find(type);
    if (it == kParameterTypes.end()) fail("{}: parameter {} has unknown type \"{}\"", where, name, type);
    p.type = it->second;
    if (j.is_object()) {
        allowOnly(j, {"type", "initial"}, where + ": parameter " + name);
        const json& v = j.value("initial", json(0));
        p.initial = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>();
    }
    return p;
}

// Searches the controller still being built, so it finds just the parameters already added; parse
// therefore reads them before the first layer. The -1 of parameterIndex becomes a fault here, so
// callers can store the result as a valid index.
int parameterNamed(const Controller& c, const json& name, const std::string& where) {
    int i = c.parameterIndex(name.get<std::string>());
    if (i < 0) fail("{}: no parameter named \"{}\"", where, name.get<std::string>());
    return i;
}

StateDef readState(const Controller& c, const json& j, const std::string& where) {
    allowOnly(j, {"name", "clip", "blend", "speed", "speedParameter", "cycleOffset"}, where);
    StateDef s;
    s.name = j.at("name").get<std::string>();
    s.speed = j.value("speed", 1.0f);
    if (j.contains("speedParameter")) s.speedParameter = parameterNamed(c, j["speedParameter"], where);
    if (j.contains("cycleOffset")) s.cycleOffsetParameter = parameterNamed(c, j["cycleOffset"], where);
    // A plain clip is a blend list of one entry with threshold 0.
    if (j.contains("clip")) s.clips.push_back({j["clip"].get<std::string>(), 0});
    if (j.contains("blend")) {
        const json& b = j["blend"];
        allowOnly(b, {"parameter", "clips"}, where + ".blend");
        s.blendParameter = parameterNamed(c, b.at("parameter"), where + ".blend");
        for (const auto& e : b.at("clips")) s.clips.push_back({e.at(0).get<std::string>(), e.at(1).get<float>()});
        // Thresholds end up ascending whatever the order in the data, and equal ones keep their
        // listed order. A "clip" given beside a "blend" is sorted in with the rest: Idle as the
        // clip plus [["Run", 4], ["Walk", 1.5]] gives Idle 0, Walk 1.5, Run 4.
        std::stable_sort(s.clips.begin(), s.clips.end(), [](auto& a, auto& b) { return a.threshold < b.threshold; });
    }
    return s;
}

ConditionDef readCondition(const Controller& c, const json& j, const std::string& where) {
    // ["Swing"] (a trigger or a true bool), ["Speed", ">", 0.1], ["Holding", "false"]
    if (!j.is_array() || j.empty() || j.size() > 3) fail("{}: a condition is [parameter, op, value]", where);
    // Parts left out keep the defaults of ConditionDef. ["Swing"] sets the parameter alone,
    // ["Holding", "false"] adds IsFalse, and ["Speed", ">", 0.1] sets Greater and 0.1.
    ConditionDef cond;
    cond.parameter = parameterNamed(c, j[0], where);
    if (j.size() >= 2) {
        auto it = kOps.find(j[1].get<std::string>());
        if (it == kOps.end()) fail("{}: unknown comparison \"{}\"", where, j[1].get<std::string>());
        cond.op = it->second;
    }
    if (j.size() == 3) cond.value = j[2].is_boolean() ? (j[2].get<bool>() ? 1.0f : 0.0f) : j[2].get<float>();
    return cond;
}

// With duplicate names the first state wins. There is no return after the loop because fail does
// not come back.
int stateNamed(const LayerDef& layer, const std::string& name, const std::string& where) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    fail("{}: no state named \"{}\"", where, name);
}

TransitionDef readTransition(const Controller& c, const LayerDef& layer, const json& j, const std::string& where) {
    allowOnly(j, {"from", "to", "when", "exitTime", "blend"}, where);
    TransitionDef t;
    std::string from = j.at("from").get<std::string>();
    // -1 marks a transition that may start from any state. The word is tested before the lookup,
    // so a state that is itself called "any" cannot be picked as a source.
    t.from = from == "any" ? -1 : stateNamed(layer, from, where);
    t.to = stateNamed(layer, j.at("to").get<std::string>(), where);
    const json when = j.value("when", json::array());
    for (const auto& cond : when) t.conditions.push_back(readCondition(c, cond, where));
    t.exitTime = j.value("exitTime", -1.0f);
    t.duration = j.value("blend", 0.1f);
    // An exit time below 0, such as the default -1, counts as none. {"from": "A", "to": "B"} alone
    // is rejected, while adding "exitTime": 0 is enough to pass.
    if (t.conditions.empty() && t.exitTime < 0) fail("{}: a transition needs conditions or an exit time", where);
    return t;
}

LayerDef readLayer(const Controller& c, const json& j, const std::string& where) {
    allowOnly(j, {"name", "weight", "mask", "initial", "states", "transitions"}, where);
    LayerDef l;
    l.name = j.value("name", std::string("Base"));
    l.weight = j.value("weight", 1.0f);
    l.mask = j.value("mask", std::vector<std::string>{});
    int n = 0;
    // All states must be in the layer before "initial" and the transitions are read, since both
    // are stored as indices found by name. The counter starts at 0, so "state 2" in a message is
    // the third entry.
    for (const auto& s : j.at("states")) l.states.push_back(readState(c, s, fmt::format("{}: state {}", where, n++)));
    if (l.states.empty()) fail("{}: a layer needs states", where);
    if (j.contains("initial")) l.initialState = stateNamed(l, j["initial"].get<std::string>(), where);
    n = 0;
    const json transitions = j.value("transitions", json::array());
    for (const auto& t : transitions)
        l.transitions.push_back(readTransition(c, l, t, fmt::format("{}: transition {}", where, n++)));
    return l;
}

void readRig(RigDef& rig, const json& j, const std::string& where) {
    allowOnly(j, {"head", "body", "leftHand", "rightHand", "leftFoot", "rightFoot"}, where);
    rig.head = j.value("head", rig.head);
    rig.body = j.value("body", rig.body);
    // Each key is paired with the chain it fills, so one loop serves all four limbs. An absent
    // limb keeps what the rig already holds; a present one must list exactly three names.
    for (auto [key, chain] : {std::pair{"leftHand", &rig.leftHand}, std::pair{"rightHand", &rig.rightHand},
                              std::pair{"leftFoot", &rig.leftFoot}, std::pair{"rightFoot", &rig.rightFoot}}) {
        if (!j.contains(key)) continue;
        *chain = j[key].get<std::vector<std::string>>();
        if (chain->size() != 3) fail("{}: {} names three parts (upper, middle, end)", where, key);
    }
}

// Runs f and rethrows JSON errors (bad syntax, a missing key, a wrong type) as faults that carry
// the address. Faults raised by fail inside f already name their place and pass through unchanged.
template <class F> auto guardedParse(std::string_view address, F&& f) {
    try {
        return f();
    } catch (const nlohmann::json::exception& e) {
        fail("{}: {}", address, e.what());
    }
}
} // namespace

// States and conditions store this position, so reordering the parameters after loading would make
// them point at the wrong ones.
int Controller::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const Controller> Controller::parse(std::string_view text, std::string_view address) {
    return guardedParse(address, [&] {
        auto c = std::make_shared<Controller>();
        c->address = address;
        std::string where(address);
        json j = json::parse(text);
        allowOnly(j, {"parameters", "layers", "rig", "about"}, where);
        // Kept in a named variable because items() refers to the object it iterates; called on the
        // temporary from value(), it could outlive it.
        const json parameters = j.value("parameters", json::object());
        // nlohmann::json keeps object keys sorted, so indices follow name order, not file order:
        // "Speed" written before "Grounded" still gives Grounded 0 and Speed 1.
        for (auto& [name, def] : parameters.items()) c->parameters.push_back(readParameter(name, def, where));
        int n = 0;
        for (const auto& l : j.at("layers"))
            c->layers.push_back(readLayer(*c, l, fmt::format("{}: layer {}", where, n++)));
        if (c->layers.empty()) fail("{}: a controller needs a layer", where);
        if (j.contains("rig")) readRig(c->rig, j["rig"], where + ": rig");
        // Loads each clip the states mention, so a failure thrown there stops the parse instead of
        // surfacing during play.
        for (const auto& layer : c->layers)
            for (const auto& state : layer.states)
                for (const auto& entry : state.clips) Clip::load(entry.clip);
        return std::shared_ptr<const Controller>(c);
    });
}

std::shared_ptr<const Controller> Controller::load(std::string_view address) {
    // Lives until the program exits and keeps a reference to every controller loaded, so later
    // edits to the data are not picked up. An entry is added after parsing succeeds; a failed load
    // leaves nothing behind and the next call tries again.
    static std::map<std::string, std::shared_ptr<const Controller>, std::less<>> cache;
    if (auto it = cache.find(address); it != cache.end()) return it->second;
    auto c = parse(Assets::readText(address), address);
    cache.emplace(std::string(address), c);
    return c;
}

std::shared_ptr<const OverrideSet> OverrideSet::load(std::string_view address) {
    static std::map<std::string, std::shared_ptr<const OverrideSet>, std::less<>> cache;
    if (auto it = cache.find(address); it != cache.end()) return it->second;
    auto set = guardedParse(address, [&] {
        auto o = std::make_shared<OverrideSet>();
        o->address = address;
        json j = json::parse(Assets::readText(address));
        allowOnly(j, {"controller", "clips", "about"}, address);
        o->controller = j.at("controller").get<std::string>();
        // Keys are the clips to replace and values their replacements. Just the replacement is
        // loaded here.
        for (auto& [from, to] : j.at("clips").items()) {
            Clip::load(to.get<std::string>());
            o->clips[from] = to.get<std::string>();
        }
        return std::shared_ptr<const OverrideSet>(o);
    });
    cache.emplace(std::string(address), set);
    return set;
}

// Looks up one step and does not follow chains: with A to B and B to C, resolving A gives B. A
// clip without an override comes back as the caller's own view, so the result is valid no longer
// than the caller's text or this set, whichever it points into.
std::string_view OverrideSet::resolve(std::string_view clip) const {
    auto it = clips.find(clip);
    return it == clips.end() ? clip : std::string_view(it->second);
}

} // namespace fm
