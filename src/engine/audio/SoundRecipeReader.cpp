#include "engine/audio/SoundRecipe.h"

#include "engine/core/Fault.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace fm {
namespace {

using Json = nlohmann::json;

struct Context {
    std::string_view file;
    std::string entry;
};

[[noreturn]] void bad(const Context& c, std::string_view what) { fail("{}: {}: {}", c.file, c.entry, what); }

void checkKeys(const Json& j, std::initializer_list<std::string_view> known, const Context& c) {
    if (!j.is_object()) bad(c, "expected an object");
    for (auto& [key, value] : j.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) bad(c, fmt::format("unknown field '{}'", key));
}

float number(const Json& j, const char* key, float fallback, const Context& c, float lo = -1e9f, float hi = 1e9f) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) bad(c, fmt::format("'{}' must be a number", key));
    float v = j[key].get<float>();
    if (v < lo || v > hi) bad(c, fmt::format("'{}' is {} but must lie in {}..{}", key, v, lo, hi));
    return v;
}

template <class E, std::size_t N>
E named(const Json& j, const char* key, E fallback, const std::array<std::pair<const char*, E>, N>& names,
        const Context& c) {
    if (!j.contains(key)) return fallback;
    std::string text = j[key].is_string() ? j[key].get<std::string>() : "";
    for (auto& [name, value] : names)
        if (text == name) return value;
    bad(c, fmt::format("unknown {} '{}'", key, text));
}

constexpr std::array<std::pair<const char*, Wave>, 6> waveNames{{{"sine", Wave::Sine},
                                                                 {"triangle", Wave::Triangle},
                                                                 {"square", Wave::Square},
                                                                 {"saw", Wave::Saw},
                                                                 {"noise", Wave::Noise},
                                                                 {"brown", Wave::Brown}}};
constexpr std::array<std::pair<const char*, FilterType>, 3> filterNames{
    {{"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}}};

Envelope readEnvelope(const Json& j, Context c) {
    c.entry += ".envelope";
    checkKeys(j, {"attack", "hold", "decay", "sustain", "release"}, c);
    Envelope e;
    e.attack = number(j, "attack", e.attack, c, 0, 30);
    e.hold = number(j, "hold", e.hold, c, 0, 30);
    e.decay = number(j, "decay", e.decay, c, 0.001f, 30);
    e.sustain = number(j, "sustain", e.sustain, c, 0, 1);
    e.release = number(j, "release", e.release, c, 0, 30);
    return e;
}

FilterSpec readFilter(const Json& j, Context c) {
    c.entry += ".filter";
    checkKeys(j, {"type", "cutoff", "cutoffEnd", "q"}, c);
    FilterSpec f;
    f.type = named(j, "type", FilterType::Lowpass, filterNames, c);
    f.cutoff = number(j, "cutoff", f.cutoff, c, 10, 20000);
    f.cutoffEnd = number(j, "cutoffEnd", -1, c, 10, 20000);
    f.q = number(j, "q", f.q, c, 0.1f, 30);
    return f;
}

Wobble readWobble(const Json& j, const Context& c) {
    checkKeys(j, {"rate", "gain", "pitch", "cutoff", "phase"}, c);
    Wobble w;
    w.rate = number(j, "rate", w.rate, c, 0.001f, 200);
    w.gain = number(j, "gain", 0, c, 0, 1);
    w.pitch = number(j, "pitch", 0, c, -24, 24);
    w.cutoff = number(j, "cutoff", 0, c, -6, 6);
    w.phase = number(j, "phase", 0, c, 0, 1);
    return w;
}

SoundLayer readLayer(const Json& j, Context c) {
    checkKeys(j,
              {"wave", "freq", "freqEnd", "glide", "fmRatio", "fmIndex", "fmIndexEnd", "gain", "start", "length",
               "envelope", "filter", "wobbles"},
              c);
    SoundLayer l;
    l.wave = named(j, "wave", Wave::Sine, waveNames, c);
    l.freq = number(j, "freq", l.freq, c, 1, 20000);
    l.freqEnd = number(j, "freqEnd", -1, c, 1, 20000);
    l.glide = number(j, "glide", -1, c, 0.001f, 60);
    l.fmRatio = number(j, "fmRatio", 0, c, 0, 16);
    l.fmIndex = number(j, "fmIndex", 0, c, 0, 20);
    l.fmIndexEnd = number(j, "fmIndexEnd", l.fmIndex, c, 0, 20);
    l.gain = number(j, "gain", 1, c, 0, 4);
    l.start = number(j, "start", 0, c, 0, 60);
    l.length = number(j, "length", -1, c, 0.001f, 60);
    if (j.contains("envelope")) l.envelope = readEnvelope(j["envelope"], c);
    if (j.contains("filter")) l.filter = readFilter(j["filter"], c);
    if (j.contains("wobbles")) {
        if (!j["wobbles"].is_array()) bad(c, "'wobbles' must be a list");
        for (std::size_t i = 0; i < j["wobbles"].size(); ++i)
            l.wobbles.push_back(
                readWobble(j["wobbles"][i], Context{c.file, fmt::format("{}.wobble {}", c.entry, i + 1)}));
    }
    return l;
}

} // namespace

SoundRecipe readSoundRecipe(std::string_view json, std::string_view file) {
    Context c{file, "recipe"};
    Json j = Json::parse(json, nullptr, false);
    if (j.is_discarded()) bad(c, "not valid JSON");
    checkKeys(j, {"length", "peak", "tone", "loop", "seed", "layers", "about"}, c);
    SoundRecipe r;
    r.length = number(j, "length", r.length, c, 0.01f, 60);
    r.peak = number(j, "peak", r.peak, c, 0.01f, 0.95f);
    r.tone = number(j, "tone", r.tone, c, 100, 20000);
    r.loop = j.value("loop", false);
    r.seed = static_cast<std::uint32_t>(number(j, "seed", 1, c, 0, 4e9f));
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) bad(c, "needs a list of layers");
    for (std::size_t i = 0; i < j["layers"].size(); ++i)
        r.layers.push_back(readLayer(j["layers"][i], Context{file, fmt::format("layer {}", i + 1)}));
    return r;
}

} // namespace fm
