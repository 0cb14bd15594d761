/*
 * Forwards clip, one-shot and output requests to ClipCache, OneShots and AudioDevice, and itself
 * keeps just the master volume and its change event.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/OneShots.h"

#include <algorithm>

namespace fm {
namespace {
float masterVolume = 1;
} // namespace

const AudioClip& Audio::clip(std::string_view address) { return ClipCache::load(address); }
const AudioClip* Audio::clipInBackground(std::string_view address) { return ClipCache::loadInBackground(address); }
void Audio::renderAhead(std::string_view address) { ClipCache::renderAhead(address); }

OneShot Audio::play(const AudioClip& clip, float volume, float pitch) {
    return OneShots::start(clip, volume, pitch, std::nullopt, {});
}

OneShot Audio::playAt(const AudioClip& clip, glm::vec3 position, float volume, float pitch, Rolloff rolloff) {
    return OneShots::start(clip, volume, pitch, position, rolloff);
}

float Audio::volume() { return masterVolume; }

void Audio::setVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 while at 1 raises no event.
    if (volume == masterVolume) return;
    // Stored before the event goes out, so a handler that calls volume() reads the new value.
    masterVolume = volume;
    AudioDevice::setMasterGain(volume);
    volumeChanged().raise(volume);
}

Event<float>& Audio::volumeChanged() {
    static Event<float> event;
    return event;
}

std::array<float, 1024> Audio::lastOutput() { return AudioDevice::lastOutput(); }
AudioOutput Audio::output() { return AudioDevice::output(); }

AudioOutput Audio::reopen(AudioOutput wanted) {
    // One-shots are reset first, while the mixer they play on still exists; open() closes it.
    OneShots::reset();
    AudioOutput got = AudioDevice::open(wanted);
    // A newly opened mixer does not know the volume, so it is sent again.
    AudioDevice::setMasterGain(masterVolume);
    return got;
}

} // namespace fm
