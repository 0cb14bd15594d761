#pragma once
// Voice: one playing channel of the mixer, owned by whatever plays through it (a source, a one-shot
// slot, the music player). A copy is a fresh, closed voice, so behaviours holding one copy cleanly.
// Every operation is harmless on a closed voice or when there is no mixer.
#include "engine/audio/Audio.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace fm {

class AudioClip;

class Voice {
public:
    Voice() = default;
    Voice(const Voice&) {}
    Voice& operator=(const Voice&);
    Voice(Voice&& other) noexcept;
    Voice& operator=(Voice&& other) noexcept;
    ~Voice() { close(); }

    /// Takes a mixer channel; false when there is no mixer.
    bool open();
    void close();
    bool isOpen() const;

    /// Starts the clip from its beginning, replacing whatever played.
    void start(const AudioClip& clip, bool loop);
    /// The same for a long clip (a tune), played from small buffers that the mixer is fed as it goes,
    /// so that starting it costs no frame time; `fromSeconds` starts it part way.
    void stream(const AudioClip& clip, bool loop, float fromSeconds = 0);
    void stop();
    void pause();
    void resume();
    /// Audible right now: started and neither paused, stopped nor finished.
    bool playing() const;
    bool paused() const;

    void setGain(float gain);
    void setPitch(float pitch);
    void setLooping(bool loop);
    /// Heard the same everywhere, as interface sounds and music are.
    void setFlat();
    void setPositional(glm::vec3 position, Rolloff rolloff);
    void setPosition(glm::vec3 position);
    /// Playback position in seconds.
    float time() const;
    void setTime(float seconds);

private:
    std::uint32_t id_ = 0;
    std::uint32_t generation_ = 0;
    bool streamed_ = false;
};

} // namespace fm
