/*
 * Stores float samples as 16-bit ones and works out a clip's length from its frame count.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace fm {

AudioClip::AudioClip(std::string address, const Pcm& pcm)
    : address_(std::move(address)), sampleRate_(pcm.sampleRate), channels_(pcm.channels) {
    pcm_.reserve(pcm.samples.size());
    // Clamping first keeps loud samples within 16 bits: 1.5 becomes 32767 and -1 becomes -32767.
    for (float s : pcm.samples)
        pcm_.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
}

float AudioClip::length() const {
    return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0;
}

} // namespace fm
