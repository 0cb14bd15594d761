#pragma once
// AudioClip: a sound held in memory as 16-bit PCM, mono or stereo. Clips come from the clip cache by
// address ("sounds/ui_click", "music/title"), are never released, and so may be kept by plain pointer.
// The mixer's copy of the samples is made the first time the clip is played.
#include "engine/audio/Pcm.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string address, const Pcm& pcm);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& address() const { return address_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return channels_ > 0 ? pcm_.size() / static_cast<std::size_t>(channels_) : 0; }
    /// Seconds at normal pitch.
    float length() const;
    bool empty() const { return pcm_.empty(); }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }

private:
    friend class AudioDevice;
    std::string address_;
    int sampleRate_ = 44100;
    int channels_ = 1;
    std::vector<std::int16_t> pcm_;
    // The mixer's buffer, valid while the device that made it stays open.
    mutable std::uint32_t buffer_ = 0;
    mutable std::uint32_t bufferGeneration_ = 0;
};

} // namespace fm
