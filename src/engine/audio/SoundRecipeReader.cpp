// Reading sound recipes: the fields come in through the engine's record reader (unknown fields are
// errors), then every number is checked against the range that keeps the synthesiser sane.
#include "engine/assets/JsonFields.h"
#include "engine/audio/SoundRecipe.h"

#include <array>
#include <utility>

namespace fm {
namespace {

// Reads a sound recipe from JSON and refuses it at the first value that breaks a rule.
// readSoundRecipe fills the record, then walks it from the top through each layer down to
// envelope, filter and wobbles, comparing numbers with the range tables below. A Place travels
// along with the walk and grows the path of the current value, so a fault can name the entry and
// its line. The name tables serve both these checks and the public lookups.
constexpr std::array<std::pair<std::string_view, Wave>, 6> waveNames{{{"sine", Wave::Sine},
                                                                      {"triangle", Wave::Triangle},
                                                                      {"square", Wave::Square},
                                                                      {"saw", Wave::Saw},
                                                                      {"noise", Wave::Noise},
                                                                      {"brown", Wave::Brown}}};
// FilterType::None has no name here: a recipe without a filter leaves the field out, and "none" is
// refused as unknown.
constexpr std::array<std::pair<std::string_view, FilterType>, 3> filterNames{
    {{"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}}};

/// Where a value sits in the file, for messages.
struct Place {
    std::string_view file;
    const Json* node;
    std::string path;

    Place member(std::string_view name) const {
        // A field left at its default has no node of its own, so the enclosing object's node is
        // kept and the fault reports that object's line. The path still gains the field's name.
        const Json* child = node ? node->find(name) : nullptr;
        return {file, child ? child : node, path.empty() ? std::string(name) : fmt::format("{}.{}", path, name)};
    }
    Place item(std::size_t i) const {
        // Falls back to the parent node in the same way when there is no such element.
        const Json* child = node && node->isArray() && i < node->size() ? &node->at(i) : node;
        return {file, child, fmt::format("{}[{}]", path, i)};
    }
    [[noreturn]] void fault(const std::string& message) const {
        throw DataError(std::string(file), node ? node->line() : 0, path, message);
    }
};

// One float field and its inclusive bounds. The member pointer lets a single function check any
// record type; the name doubles as the JSON key that Place looks up.
template <class T> struct Range {
    const char* name;
    float T::*member;
    float lo, hi;
};

/// Checks each listed member that differs from "unset" (negative means "not given" where allowed).
template <class T, std::size_t N>
void checkRanges(const T& record, const std::array<Range<T>, N>& ranges, const Place& at, bool negativeIsUnset) {
    for (auto& r : ranges) {
        float v = record.*r.member;
        // Only exactly -1 counts as not given; -2 goes on to the range check and is refused.
        if (negativeIsUnset && v == -1) continue;
        if (v < r.lo || v > r.hi) at.member(r.name).fault(fmt::format("{} must lie in {}..{}", v, r.lo, r.hi));
    }
}

const std::array<Range<SoundRecipe>, 3> recipeRanges{{{"length", &SoundRecipe::length, 0.01f, 60},
                                                      {"peak", &SoundRecipe::peak, 0.01f, 0.95f},
                                                      {"tone", &SoundRecipe::tone, 100, 20000}}};
const std::array<Range<SoundLayer>, 5> layerRanges{{{"freq", &SoundLayer::freq, 1, 20000},
                                                    {"fmRatio", &SoundLayer::fmRatio, 0, 16},
                                                    {"fmIndex", &SoundLayer::fmIndex, 0, 20},
                                                    {"gain", &SoundLayer::gain, 0, 4},
                                                    {"start", &SoundLayer::start, 0, 60}}};
// The fields whose default is -1. None of these ranges reaches below 0, so -1 can never be
// mistaken for a real value.
const std::array<Range<SoundLayer>, 4> optionalLayerRanges{{{"freqEnd", &SoundLayer::freqEnd, 1, 20000},
                                                            {"glide", &SoundLayer::glide, 0.001f, 60},
                                                            {"fmIndexEnd", &SoundLayer::fmIndexEnd, 0, 20},
                                                            {"length", &SoundLayer::length, 0.001f, 60}}};
// Decay alone has a lower bound above zero; the other stages may be 0.
const std::array<Range<Envelope>, 5> envelopeRanges{{{"attack", &Envelope::attack, 0, 30},
                                                     {"hold", &Envelope::hold, 0, 30},
                                                     {"decay", &Envelope::decay, 0.001f, 30},
                                                     {"sustain", &Envelope::sustain, 0, 1},
                                                     {"release", &Envelope::release, 0, 30}}};
// cutoffEnd is not listed because it may be -1 while these two may not; checkLayer tests it
// separately.
const std::array<Range<FilterShape>, 2> filterRanges{
    {{"cutoff", &FilterShape::cutoff, 10, 20000}, {"q", &FilterShape::q, 0.1f, 30}}};
// Pitch and cutoff swing both ways, so -1 is an ordinary value here and the table must be checked
// with negativeIsUnset false.
const std::array<Range<Wobble>, 5> wobbleRanges{{{"rate", &Wobble::rate, 0.001f, 200},
                                                 {"gain", &Wobble::gain, 0, 1},
                                                 {"pitch", &Wobble::pitch, -24, 24},
                                                 {"cutoff", &Wobble::cutoff, -6, 6},
                                                 {"phase", &Wobble::phase, 0, 1}}};

void checkLayer(const SoundLayer& layer, const Place& at) {
    if (!waveNamed(layer.wave)) at.member("wave").fault(fmt::format("unknown wave '{}'", layer.wave));
    checkRanges(layer, layerRanges, at, false);
    checkRanges(layer, optionalLayerRanges, at, true);
    // The envelope is checked even when the recipe leaves it out; the defaults then pass.
    checkRanges(layer.envelope, envelopeRanges, at.member("envelope"), false);
    if (layer.filter) {
        Place f = at.member("filter");
        if (!filterNamed(layer.filter->type))
            f.member("type").fault(fmt::format("unknown filter '{}'", layer.filter->type));
        checkRanges(*layer.filter, filterRanges, f, false);
        // Lets -1 through as "no sweep"; 5 is a fault and 10 is accepted.
        if (layer.filter->cutoffEnd != -1 && (layer.filter->cutoffEnd < 10 || layer.filter->cutoffEnd > 20000))
            f.member("cutoffEnd").fault("must lie in 10..20000");
    }
    // Paths built here read like "layers[1].wobbles[0].rate".
    for (std::size_t i = 0; i < layer.wobbles.size(); ++i)
        checkRanges(layer.wobbles[i], wobbleRanges, at.member("wobbles").item(i), false);
}

} // namespace

std::optional<Wave> waveNamed(std::string_view name) {
    // The match is exact and case-sensitive, so "Sine" finds nothing.
    for (auto& [n, wave] : waveNames)
        if (n == name) return wave;
    return std::nullopt;
}

std::optional<FilterType> filterNamed(std::string_view name) {
    for (auto& [n, type] : filterNames)
        if (n == name) return type;
    return std::nullopt;
}

SoundRecipe readSoundRecipe(std::string_view text, std::string_view file) {
    Json json = Json::parse(text, file);
    SoundRecipe recipe;
    fromJson(json, recipe, std::string(file), "", {.strict = true});
    // Points at the local document, so this Place and those made from it are good only within this
    // call.
    Place top{file, &json, ""};
    checkRanges(recipe, recipeRanges, top, false);
    // Checked here because the loop below would accept an empty list without a word.
    if (recipe.layers.empty()) top.member("layers").fault("a recipe needs at least one layer");
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) checkLayer(recipe.layers[i], top.member("layers").item(i));
    return recipe;
}

} // namespace fm
