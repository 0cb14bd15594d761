#pragma once
// SoundRecipe: a sound effect written as a short recipe in data (data/sounds/*.json) and rendered to
// samples when it loads. Layers of oscillators or noise, each shaped by an envelope, a filter and slow
// wobbles, are mixed, softened and scaled to a safe peak, so an effect can never clip.
#include "engine/audio/Pcm.h"

#include <cstdint>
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
};

struct FilterSpec {
    FilterType type = FilterType::None;
    float cutoff = 2000;
    /// Cutoff reached at the end of the layer (a sweep); negative keeps it still.
    float cutoffEnd = -1;
    float q = 0.707f;
};

/// A slow sine that moves the layer's loudness, pitch (semitones) or filter cutoff (octaves).
struct Wobble {
    float rate = 1;
    float gain = 0;
    float pitch = 0;
    float cutoff = 0;
    float phase = 0;
};

struct SoundLayer {
    Wave wave = Wave::Sine;
    float freq = 220;
    /// Frequency glided to, exponentially, over `glide` seconds; negative holds the pitch.
    float freqEnd = -1;
    float glide = -1;
    /// Phase modulation by a sine at freq * fmRatio; the index fades to fmIndexEnd over the layer.
    float fmRatio = 0;
    float fmIndex = 0;
    float fmIndexEnd = 0;
    float gain = 1;
    float start = 0;
    /// Seconds; negative lasts to the end of the sound.
    float length = -1;
    Envelope envelope;
    FilterSpec filter;
    std::vector<Wobble> wobbles;
};

struct SoundRecipe {
    float length = 0.3f;
    /// The rendered sound's peak; at most 0.95.
    float peak = 0.7f;
    /// A final gentle low-pass that keeps effects soft, in Hz.
    float tone = 9000;
    /// Loops are cross-faded end into start so they repeat without a seam.
    bool loop = false;
    std::uint32_t seed = 1;
    std::vector<SoundLayer> layers;
};

/// Reads a recipe from JSON text; faults name the file and the layer.
SoundRecipe readSoundRecipe(std::string_view json, std::string_view file);
/// Renders the recipe to mono samples.
Pcm renderSoundRecipe(const SoundRecipe& recipe, int sampleRate = 44100);

} // namespace fm
