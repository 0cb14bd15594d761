#pragma once
// Pcm: float samples straight out of a synthesiser, before they become a clip. Recipes and scores
// render into it, and its peak and loudness are what the "never clipping, never silent" checks read.
#include <cstddef>
#include <vector>

namespace fm {

struct Pcm {
    int sampleRate = 44100;
    /// 1 (mono, can be placed in the world) or 2 (interleaved left, right).
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float seconds() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }
    /// Largest absolute sample.
    float peak() const;
    /// Root mean square over every sample.
    float rms() const;
    /// Scales every sample so the peak becomes `target` (nothing happens to silence).
    void normalise(float target, float maxBoost = 8);
};

} // namespace fm
