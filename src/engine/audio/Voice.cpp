/*
 * Drives one OpenAL source, either directly or, for a streamed clip, through AudioDevice, with
 * streamed_ choosing the path. The id counts only while generation_ matches the device's, so a
 * voice kept from an earlier generation goes inert. start() and stream() open a source on demand,
 * while the other controls do nothing on a closed voice.
 */
#include "engine/audio/Voice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>

#include <algorithm>

namespace fm {
namespace {
ALint stateOf(ALuint id) {
    // Stands as the answer if the query fails.
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}
} // namespace

// Takes nothing from its argument, as two voices sharing an id would both free it.
Voice& Voice::operator=(const Voice&) {
    close();
    return *this;
}

Voice::Voice(Voice&& other) noexcept : id_(other.id_), generation_(other.generation_), streamed_(other.streamed_) {
    // Emptied so that the moved-from voice's destructor does not free the channel.
    other.id_ = 0;
    other.streamed_ = false;
}

Voice& Voice::operator=(Voice&& other) noexcept {
    if (this != &other) {
        close();
        id_ = other.id_;
        generation_ = other.generation_;
        streamed_ = other.streamed_;
        other.id_ = 0;
        other.streamed_ = false;
    }
    return *this;
}

bool Voice::isOpen() const { return id_ != 0 && generation_ == AudioDevice::generation() && AudioDevice::mixing(); }

bool Voice::open() {
    if (isOpen()) return true;
    // An id left from an earlier generation is simply overwritten, not freed.
    id_ = AudioDevice::newSource();
    generation_ = AudioDevice::generation();
    return id_ != 0;
}

void Voice::close() {
    if (isOpen()) AudioDevice::freeSource(id_);
    id_ = 0;
    streamed_ = false;
}

void Voice::start(const AudioClip& clip, bool loop) {
    if (!isOpen() && !open()) return;
    if (streamed_) AudioDevice::streamEnd(id_);
    streamed_ = false;
    ALuint buffer = AudioDevice::bufferFor(clip);
    // OpenAL refuses a new buffer on a source that is playing or paused, so the stop comes first.
    alSourceStop(id_);
    alSourcei(id_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(id_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Buffer 0 only detaches the old clip, leaving the voice silent.
    if (buffer) alSourcePlay(id_);
}

void Voice::stream(const AudioClip& clip, bool loop, float fromSeconds) {
    if (!isOpen() && !open()) return;
    // A source holding a static buffer cannot take queued ones, so it is stopped and emptied
    // first.
    if (!streamed_) {
        alSourceStop(id_);
        alSourcei(id_, AL_BUFFER, 0);
    }
    streamed_ = true;
    AudioDevice::streamStart(id_, clip, loop, fromSeconds);
}

void Voice::stop() {
    if (!isOpen()) return;
    if (streamed_)
        AudioDevice::streamStop(id_);
    else
        alSourceStop(id_);
}

void Voice::pause() {
    if (isOpen() && stateOf(id_) == AL_PLAYING) alSourcePause(id_);
}

void Voice::resume() {
    // Playing a stopped source would start it from the beginning, so only a paused one is resumed.
    if (isOpen() && stateOf(id_) == AL_PAUSED) alSourcePlay(id_);
}

bool Voice::playing() const { return isOpen() && stateOf(id_) == AL_PLAYING; }
bool Voice::paused() const { return isOpen() && stateOf(id_) == AL_PAUSED; }

void Voice::setGain(float gain) {
    if (isOpen()) alSourcef(id_, AL_GAIN, std::clamp(gain, 0.0f, 4.0f));
}

void Voice::setPitch(float pitch) {
    if (isOpen()) alSourcef(id_, AL_PITCH, std::clamp(pitch, 0.1f, 10.0f));
}

void Voice::setLooping(bool loop) {
    // AL_LOOPING would repeat just the queued pieces of a stream, so its looping is left to
    // AudioDevice.
    if (isOpen() && streamed_) AudioDevice::streamSetLoop(id_, loop);
    if (isOpen() && !streamed_) alSourcei(id_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Voice::setFlat() {
    if (!isOpen()) return;
    // Sits at the listener's own position with no rolloff; setPositional sets both back.
    alSourcei(id_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id_, AL_POSITION, 0, 0, 0);
    alSourcef(id_, AL_ROLLOFF_FACTOR, 0);
}

void Voice::setPositional(glm::vec3 position, Rolloff rolloff) {
    if (!isOpen()) return;
    float near = std::max(rolloff.minDistance, 0.01f);
    alSourcei(id_, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(id_, AL_REFERENCE_DISTANCE, near);
    // Kept above the near distance: a minimum of 5 with a maximum of 3 gives 5.01.
    alSourcef(id_, AL_MAX_DISTANCE, std::max(rolloff.maxDistance, near + 0.01f));
    alSourcef(id_, AL_ROLLOFF_FACTOR, 1);
    setPosition(position);
}

void Voice::setPosition(glm::vec3 position) {
    // Our world is left-handed; the mixer's is right-handed.
    if (isOpen()) alSource3f(id_, AL_POSITION, position.x, position.y, -position.z);
}

float Voice::time() const {
    // The source's own offset covers only the buffers now queued, not the whole clip.
    if (isOpen() && streamed_) return static_cast<float>(AudioDevice::streamTime(id_));
    ALfloat seconds = 0;
    if (isOpen()) alGetSourcef(id_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void Voice::setTime(float seconds) {
    if (isOpen() && streamed_) AudioDevice::streamSeek(id_, seconds);
    if (isOpen() && !streamed_) alSourcef(id_, AL_SEC_OFFSET, std::max(seconds, 0.0f));
}

} // namespace fm
