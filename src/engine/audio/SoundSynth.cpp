// Rendering of sound recipes: each layer is an oscillator or noise, shaped by its envelope, wobbles
// and filter, mixed into one buffer that is then softened, faded or looped, and scaled to its peak.
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {

constexpr float pi = 3.14159265358979f;
constexpr float twoPi = 2 * pi;

/// The recipe's own noise source: a fixed xorshift, so a recipe sounds the same on every machine.
struct Noise {
    // Must never be zero, because a xorshift of zero stays zero and the noise would fall silent.
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {
        if (state == 0) state = 1;
    }
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Scales 32 bits to the range -1 to 1; a state of 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

/// Smooths the jump of a saw or square wave at its step, which would otherwise buzz.
float polyBlep(float t, float dt) {
    // t is the phase in cycles and dt the phase step per sample, so only the sample on either side
    // of the wrap is corrected. With dt 0.01, t 0.005 gives -0.25 and t 0.995 gives 0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Expects phase already wrapped to 0..1. The noise waves have no phase and are made in renderLayer
// instead.
float oscillator(Wave wave, float phase, float dt) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(twoPi * phase);
    case Wave::Triangle:
        // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then back down.
        return 1 - 4 * std::fabs(phase - 0.5f);
    case Wave::Saw:
        return 2 * phase - 1 - polyBlep(phase, dt);
    case Wave::Square: {
        float s = phase < 0.5f ? 1.0f : -1.0f;
        // A square steps twice per cycle: up at phase 0 and down at 0.5. The second correction is
        // the first one moved by half a cycle, with its sign turned.
        return s + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5f, 1.0f), dt);
    }
    default:
        return 0;
    }
}

/// Two-pole state-variable filter, stable at any cutoff below half the sample rate.
struct Svf {
    // The filter's memory from one sample to the next, so each separate signal needs its own Svf.
    float ic1 = 0, ic2 = 0;
    float process(float x, FilterType type, float cutoff, float q, float rate) {
        // The tangent shoots up towards half the sample rate, so the cutoff stops at 0.45 of it:
        // 19845 at a rate of 44100.
        float g = std::tan(pi * std::min(cutoff, 0.45f * rate) / rate);
        float k = 1 / q;
        float a1 = 1 / (1 + g * (g + k));
        float v1 = a1 * ic1 + g * a1 * (x - ic2);
        float v2 = ic2 + g * v1;
        // Both memories move on only after v1 and v2 have been worked out from their old values.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (type) {
        case FilterType::Lowpass:
            return v2;
        case FilterType::Bandpass:
            return v1;
        case FilterType::Highpass:
            // What remains of the input once the damped band and the low part are taken away.
            return x - k * v1 - v2;
        default:
            return x;
        }
    }
};

float envelopeAt(const Envelope& e, float t, float length) {
    // The release is counted back from the layer's end and scales whatever stage is running then,
    // even the attack.
    float releaseStart = std::max(length - e.release, 0.0f);
    float level;
    // With an attack of 0 this is never true, so the division below is not reached.
    if (t < e.attack) {
        float a = t / e.attack;
        level = a * a * (3 - 2 * a); // an eased rise: soft, never a click
    } else if (t < e.attack + e.hold) {
        level = 1;
    } else {
        // The fall is exponential: at d = 1 about 0.7% of the way to sustain is left, so a sustain
        // of 0.5 reads about 0.503.
        float d = (t - e.attack - e.hold) / e.decay;
        level = e.sustain + (1 - e.sustain) * std::exp(-5 * d);
    }
    if (t > releaseStart && e.release > 0) level *= std::max(0.0f, 1 - (t - releaseStart) / e.release);
    return level;
}

// Phases are running sums in cycles, not frequency times time, so a changing pitch bends the wave
// without a jump.
struct LayerState {
    float phase = 0, modPhase = 0, brown = 0;
    Svf filter;
};

/// The sum of the layer's wobbles for one target at time t.
template <class Pick> float wobbleAt(const SoundLayer& l, float t, Pick pick) {
    float sum = 0;
    for (auto& w : l.wobbles) sum += pick(w) * std::sin(twoPi * (w.rate * t + w.phase));
    return sum;
}

/// Loudness wobbles: each dips the layer by up to its depth, once per cycle.
float swellAt(const SoundLayer& l, float t) {
    float g = 1;
    // With a gain of 0.4 the factor swings between 1 and 0.6; several wobbles multiply.
    for (auto& w : l.wobbles) g *= 1 - w.gain * 0.5f * (1 + std::sin(twoPi * (w.rate * t + w.phase)));
    return g;
}

void renderLayer(const SoundLayer& l, int rate, float totalLength, Noise& noise, std::vector<float>& out) {
    // A name that matches no wave plays as a sine, and one that matches no filter leaves the layer
    // unfiltered.
    const Wave wave = waveNamed(l.wave).value_or(Wave::Sine);
    const FilterType filterType = l.filter ? filterNamed(l.filter->type).value_or(FilterType::None) : FilterType::None;
    const float fmIndexEnd = l.fmIndexEnd >= 0 ? l.fmIndexEnd : l.fmIndex;
    // A length of 0 lasts to the end of the buffer, including the extra tail a loop needs for its
    // cross-fade.
    float length = l.length > 0 ? l.length : totalLength - l.start;
    float glide = l.glide > 0 ? l.glide : length;
    auto first = static_cast<std::size_t>(l.start * static_cast<float>(rate));
    auto count = static_cast<std::size_t>(length * static_cast<float>(rate));
    LayerState s;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float freq = l.freq;
        // Glides by equal ratios, as pitch is heard: 440 to 880 passes 622 halfway. The min holds
        // the end pitch once the glide is over.
        if (l.freqEnd > 0) freq *= std::pow(l.freqEnd / l.freq, std::min(t / glide, 1.0f));
        // Pitch wobble is in semitones, so a sum of 12 doubles the frequency.
        freq *= std::exp2(wobbleAt(l, t, [](const Wobble& w) { return w.pitch; }) / 12);
        float dt = freq / static_cast<float>(rate);
        float x;
        if (wave == Wave::Noise) {
            x = noise.next();
        } else if (wave == Wave::Brown) {
            // Each step keeps 98% of the last value, so the running sum of noise wanders but
            // cannot leave -5 to 5.
            s.brown = 0.98f * s.brown + 0.1f * noise.next();
            x = s.brown * 2.5f;
        } else {
            float index = l.fmIndex + (fmIndexEnd - l.fmIndex) * (t / length);
            // The index is in radians and the phase in cycles, hence the division by twoPi.
            float pm = l.fmRatio > 0 ? index * std::sin(twoPi * s.modPhase) / twoPi : 0;
            float p = s.phase + pm;
            // Subtracting the floor also wraps a phase the modulation has pushed below 0, where
            // fmod would leave it negative.
            x = oscillator(wave, p - std::floor(p), dt);
            s.modPhase = std::fmod(s.modPhase + dt * l.fmRatio, 1.0f);
            s.phase = std::fmod(s.phase + dt, 1.0f);
        }
        if (filterType != FilterType::None) {
            float cutoff = l.filter->cutoff;
            if (l.filter->cutoffEnd > 0) cutoff *= std::pow(l.filter->cutoffEnd / l.filter->cutoff, t / length);
            // Cutoff wobble is in octaves: a sum of 1 doubles the cutoff.
            cutoff *= std::exp2(wobbleAt(l, t, [](const Wobble& w) { return w.cutoff; }));
            x = s.filter.process(x, filterType, std::max(cutoff, 20.0f), l.filter->q, static_cast<float>(rate));
        }
        // Added, not assigned, because layers overlap in the same buffer.
        out[first + i] += x * l.gain * envelopeAt(l.envelope, t, length) * swellAt(l, t);
    }
}

void soften(std::vector<float>& samples, float cutoff, int rate) {
    Svf filter;
    for (float& s : samples) s = filter.process(s, FilterType::Lowpass, cutoff, 0.6f, static_cast<float>(rate));
}

/// Folds the extra tail onto the start with an equal-power cross-fade, so the end flows into the start.
void closeLoop(std::vector<float>& samples, std::size_t loopFrames) {
    std::size_t fade = samples.size() - loopFrames;
    for (std::size_t i = 0; i < fade; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the start is wholly the first tail sample, the one that followed the last kept
        // frame, so the wrap has no jump. The fade must not exceed loopFrames, or tail samples
        // would be changed before they are read.
        samples[i] = samples[i] * std::sin(0.5f * pi * a) + samples[loopFrames + i] * std::cos(0.5f * pi * a);
    }
    samples.resize(loopFrames);
}

void fadeEdges(std::vector<float>& samples, int rate) {
    // Ramps of 2 ms in and 10 ms out, 88 and 441 samples at 44100. Capping each at half the buffer
    // keeps them from overlapping in a very short sound.
    auto in = std::min<std::size_t>(samples.size() / 2, static_cast<std::size_t>(rate) / 500);
    auto out = std::min<std::size_t>(samples.size() / 2, static_cast<std::size_t>(rate) / 100);
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

} // namespace

Pcm renderSoundRecipe(const SoundRecipe& recipe, int sampleRate) {
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 1;
    // The tail is at most a quarter of the loop: 0.25 s for a 1 s recipe, 0.5 s from 2 s up.
    float fade = recipe.loop ? std::min(0.5f, recipe.length / 4) : 0;
    float total = recipe.length + fade;
    pcm.samples.assign(static_cast<std::size_t>(total * static_cast<float>(sampleRate)), 0.0f);
    // One generator serves the layers in turn, so reordering noise layers or changing their
    // lengths changes the noise later ones get.
    Noise noise(recipe.seed);
    for (auto& layer : recipe.layers) renderLayer(layer, sampleRate, total, noise, pcm.samples);
    // Softening runs before the loop is closed, so the filter flows from the last kept frame
    // straight into the tail.
    soften(pcm.samples, recipe.tone, sampleRate);
    if (recipe.loop)
        closeLoop(pcm.samples, static_cast<std::size_t>(recipe.length * static_cast<float>(sampleRate)));
    else
        fadeEdges(pcm.samples, sampleRate);
    // Comes last, since softening and the fades alter the peak.
    pcm.normalise(std::min(recipe.peak, 0.95f));
    return pcm;
}

} // namespace fm
