#pragma once
// SoundRecipe: a sound effect written as a short recipe in data (data/sounds/*.json) and rendered to
// samples when it loads. Layers of oscillators or noise, each shaped by an envelope, a filter and slow
// wobbles, are mixed, softened and scaled to a safe peak, so an effect can never clip.
#include "engine/audio/Pcm.h"
#include "engine/core/Fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Brown };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

/// Attack, hold, decay to the sustain level, and a release that ends the layer; seconds.
struct Envelope {
    float attack = 0.004f;
    float hold = 0;
    float decay = 0.15f;
    float sustain = 0;
    float release = 0.02f;
    FIELDS(attack, hold, decay, sustain, release)
};

struct FilterShape {
    /// lowpass, highpass or bandpass.
    std::string type = "lowpass";
    float cutoff = 2000;
    /// Cutoff reached at the end of the layer (a sweep); negative keeps it still.
    float cutoffEnd = -1;
    float q = 0.707f;
    FIELDS(type, cutoff, cutoffEnd, q)
};

/// A slow sine that moves the layer's loudness, pitch (semitones) or filter cutoff (octaves).
struct Wobble {
    float rate = 1;
    float gain = 0;
    float pitch = 0;
    float cutoff = 0;
    float phase = 0;
    FIELDS(rate, gain, pitch, cutoff, phase)
};

struct SoundLayer {
    /// sine, triangle, square, saw, noise or brown (a deep, rumbling noise).
    std::string wave = "sine";
    float freq = 220;
    /// Frequency glided to, exponentially, over `glide` seconds; negative holds the pitch.
    float freqEnd = -1;
    float glide = -1;
    /// Phase modulation by a sine at freq * fmRatio; the index fades to fmIndexEnd (negative: stays).
    float fmRatio = 0;
    float fmIndex = 0;
    float fmIndexEnd = -1;
    float gain = 1;
    float start = 0;
    /// Seconds; negative lasts to the end of the sound.
    float length = -1;
    Envelope envelope;
    std::optional<FilterShape> filter;
    std::vector<Wobble> wobbles;
    FIELDS(wave, freq, freqEnd, glide, fmRatio, fmIndex, fmIndexEnd, gain, start, length, envelope, filter, wobbles)
};

struct SoundRecipe {
    /// What the sound is, for whoever edits it.
    std::string about;
    float length = 0.3f;
    /// The rendered sound's peak; at most 0.95.
    float peak = 0.7f;
    /// A final gentle low-pass that keeps effects soft, in Hz.
    float tone = 9000;
    /// Loops are cross-faded end into start so they repeat without a seam.
    bool loop = false;
    std::uint32_t seed = 1;
    std::vector<SoundLayer> layers;
    FIELDS(about, length, peak, tone, loop, seed, layers)
};

/// The wave or filter of that name; nullopt when there is none.
std::optional<Wave> waveNamed(std::string_view name);
std::optional<FilterType> filterNamed(std::string_view name);

/// Reads a recipe from JSON text and checks every value; faults name the file, line and entry.
SoundRecipe readSoundRecipe(std::string_view json, std::string_view file);
/// Renders the recipe to mono samples.
Pcm renderSoundRecipe(const SoundRecipe& recipe, int sampleRate = 44100);

} // namespace fm
