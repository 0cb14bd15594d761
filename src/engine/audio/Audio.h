#pragma once
// Audio: what the game asks of the sound system as a whole. Clips by address, one-shots flat or placed
// in the world, the master volume and its change event, and the last samples sent to the speakers.
// With no sound card everything still works and stays silent; nothing here ever fails the game.
#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace fm {

class AudioClip;

/// Where the mix goes. Speakers: the default output device. Clocked: no sound card, so the engine
/// advances the mixer with the game clock and discards the result. None: no mixer at all.
enum class AudioOutput { Speakers, Clocked, None };

/// A one-shot that was started: its length in seconds (after pitch) and a way to stop it early.
class OneShot {
public:
    float length = 0;
    bool playing() const;
    void stop();

private:
    friend class OneShots;
    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;
};

/// Placement of a positional sound: full volume within minDistance, silent beyond maxDistance,
/// falling linearly in between.
struct Rolloff {
    float minDistance = 1;
    float maxDistance = 10;
};

class Audio {
public:
    /// The clip at this address, loaded now if it is not cached. A missing or broken file is reported
    /// once and gives a silent clip.
    static const AudioClip& clip(std::string_view address);
    /// The clip if it is ready; otherwise starts loading it on a worker and returns nullptr (music).
    static const AudioClip* clipInBackground(std::string_view address);
    /// Starts rendering the clip on a worker, behind everything asked for in earnest, so that its first
    /// play finds it ready instead of rendering it in that frame. Nothing happens when it is cached.
    static void renderAhead(std::string_view address);

    /// A sound heard the same everywhere. Volume may exceed 1; pitch is clamped to 0.1..10.
    static OneShot play(const AudioClip& clip, float volume = 1, float pitch = 1);
    /// A sound placed at a point in the world.
    static OneShot playAt(const AudioClip& clip, glm::vec3 position, float volume = 1, float pitch = 1,
                          Rolloff rolloff = {});

    static float volume();
    /// Master volume, 0..1. Raises volumeChanged when the value changes.
    static void setVolume(float volume);
    static Event<float>& volumeChanged();

    /// The most recent 1024 output frames, mixed to mono, oldest first.
    static std::array<float, 1024> lastOutput();

    static AudioOutput output();
    /// Closes the mixer and opens it again with the given output (falling back towards None).
    /// Playing sounds stop; clips stay cached.
    static AudioOutput reopen(AudioOutput wanted);
};

} // namespace fm
