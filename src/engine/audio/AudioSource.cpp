/*
 * Plays one main clip through voice_ and any number of overlapping one-shots through OneShots,
 * remembered in oneShots_ so that stop() can end them and sync() can move them. Settings such as
 * volume and pitch are plain values that applySettings() copies to the voice, in play() and again
 * at each sync(), so a change is heard from the next sync. Enabled sources register in a shared
 * list, which the audio module walks before rendering.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OneShots.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(AudioSource)

const AudioClip* AudioSource::clip() const {
    // A clip set directly wins over the address, which is looked up again on each call.
    if (!clip_ && !clipAddress.empty()) return &Audio::clip(clipAddress);
    return clip_;
}

void AudioSource::setClip(const AudioClip* clip) {
    // Read before the clip changes, so that a new clip starts from its beginning only if the old
    // one was playing.
    bool wasPlaying = voice_.playing();
    clip_ = clip;
    if (!clip) clipAddress.clear();
    if (wasPlaying) play();
}

void AudioSource::play() {
    const AudioClip* c = clip();
    if (!c || !isActiveAndEnabled()) return;
    if (!voice_.open()) return;
    // Applied before the start, so the first samples already have the right gain, pitch and place.
    applySettings();
    voice_.start(*c, loop);
}

void AudioSource::stop() {
    voice_.stop();
    for (auto& shot : oneShots_) shot.stop();
    oneShots_.clear();
}

void AudioSource::pause() { voice_.pause(); }
void AudioSource::resume() { voice_.resume(); }

bool AudioSource::isPlaying() const {
    return voice_.playing() || std::any_of(oneShots_.begin(), oneShots_.end(), [](auto& s) { return s.playing(); });
}

bool AudioSource::isPaused() const { return voice_.paused(); }

OneShot AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        OneShot silent;
        // Nothing sounds, but the caller still gets the length the sound would have had: 2 seconds
        // at pitch 2 gives 1.
        silent.length = clip.length() / std::clamp(pitch, 0.1f, 10.0f);
        return silent;
    }
    std::optional<glm::vec3> at;
    if (positional) at = object().position();
    OneShot shot = OneShots::start(clip, volume * volumeScale, pitch, at, {minDistance, maxDistance});
    // Pruned here as well, because sync() returns before its own pruning when the source is not
    // positional.
    std::erase_if(oneShots_, [](auto& s) { return !s.playing(); });
    oneShots_.push_back(shot);
    return shot;
}

float AudioSource::time() const { return voice_.time(); }
void AudioSource::setTime(float seconds) { voice_.setTime(seconds); }

void AudioSource::applySettings() {
    if (positional)
        voice_.setPositional(object().position(), {minDistance, maxDistance});
    else
        voice_.setFlat();
    voice_.setGain(std::clamp(volume, 0.0f, 1.0f));
    voice_.setPitch(pitch);
    voice_.setLooping(loop);
}

void AudioSource::sync() {
    if (voice_.isOpen()) applySettings();
    if (!positional) return;
    std::erase_if(oneShots_, [](auto& s) { return !s.playing(); });
    for (auto& shot : oneShots_) OneShots::move(shot, object().position());
}

std::vector<AudioSource*>& AudioSource::enabledSources() {
    static std::vector<AudioSource*> list;
    return list;
}

void AudioSource::onEnable() {
    enabledSources().push_back(this);
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    std::erase(enabledSources(), this);
    stop();
}

void AudioSource::onAppPause(bool paused) {
    if (paused && voice_.playing()) {
        voice_.pause();
        // Marks a voice paused by this call, so one the game had paused itself stays paused when
        // the app returns.
        heldByApp_ = true;
    } else if (!paused && heldByApp_) {
        voice_.resume();
        heldByApp_ = false;
    }
}

void AudioSource::onDestroy() {
    // Repeats the work of onDisable(), which is harmless if that has already run, and then gives
    // up the voice.
    std::erase(enabledSources(), this);
    stop();
    voice_.close();
}

} // namespace fm
