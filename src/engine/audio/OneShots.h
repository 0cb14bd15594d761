#pragma once
// OneShots: the pool of mixer channels that fire-and-forget sounds play through. A free channel is
// reused; when all are busy the oldest sound gives way. Engine-internal: the game calls Audio::play.
#include "engine/audio/Audio.h"

#include <optional>

namespace fm {

class AudioClip;

class OneShots {
public:
    static constexpr int capacity = 48;

    /// Starts the clip flat (no position) or at a point in the world.
    static OneShot start(const AudioClip& clip, float volume, float pitch, std::optional<glm::vec3> position,
                         Rolloff rolloff);
    static bool playing(const OneShot& shot);
    static void stop(const OneShot& shot);
    /// Moves a positional one-shot (a source's one-shots follow their object).
    static void move(const OneShot& shot, glm::vec3 position);
    /// Forgets every channel (the mixer was reopened).
    static void reset();
};

} // namespace fm
