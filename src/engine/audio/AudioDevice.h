#pragma once
// AudioDevice: the mixer. It is a loopback mixer whose output the engine pulls itself: from the default
// output device's callback when there is a sound card, or from the frame clock when there is none. So
// the game can always read back what it played, and a machine without sound behaves like one with.
// Engine-internal: game code uses Audio, AudioSource and MusicPlayer.
#include "engine/audio/Audio.h"

#include <cstdint>

namespace fm {

class AudioClip;

class AudioDevice {
public:
    static constexpr int sampleRate = 44100;

    /// Opens the wanted output, falling back to Clocked and then None. Never fails.
    static AudioOutput open(AudioOutput wanted);
    static void close();
    static AudioOutput output();
    static bool mixing() { return output() != AudioOutput::None; }
    /// Bumped on every open: mixer ids from an older generation are dead.
    static std::uint32_t generation();

    /// A fresh mixer source id, or 0 when there is no mixer.
    static std::uint32_t newSource();
    static void freeSource(std::uint32_t source);
    /// The mixer buffer holding the clip, uploaded on first use; 0 when there is no mixer.
    static std::uint32_t bufferFor(const AudioClip& clip);

    static void setMasterGain(float gain);
    static void setListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up);

    /// With no sound card: mixes the given seconds of game time so that sounds progress and end. When
    /// the output device has gone (headphones pulled, a device removed), carries on this way.
    static void advanceClock(double seconds);
    static std::array<float, 1024> lastOutput();
};

} // namespace fm
