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

    /// Plays a long clip (a tune) on the source from a short queue of small mixer buffers, topped up
    /// just before each mix on whichever thread mixes, so that starting it copies nothing big and a
    /// stalled frame never starves it. The clip must outlive the stream (clips are never released).
    static void streamStart(std::uint32_t source, const AudioClip& clip, bool loop, double fromSeconds = 0);
    /// Ends the stream on the source, if any, and frees its buffers; the source is left stopped and empty.
    static void streamEnd(std::uint32_t source);
    static bool streaming(std::uint32_t source);
    /// Stops a streamed source for good (until started again): a stop, not a want of samples.
    static void streamStop(std::uint32_t source);
    static void streamSetLoop(std::uint32_t source, bool loop);
    /// Seconds into the clip being heard; jumping keeps the source playing or paused as it was.
    static double streamTime(std::uint32_t source);
    static void streamSeek(std::uint32_t source, double seconds);

    static void setMasterGain(float gain);
    static void setListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up);

    /// With no sound card: mixes the given seconds of game time so that sounds progress and end. When
    /// the output device has gone (headphones pulled, a device removed), carries on this way.
    static void advanceClock(double seconds);
    static std::array<float, 1024> lastOutput();
};

} // namespace fm
