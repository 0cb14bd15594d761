/*
 * Wraps one music player with a pause state, a looping choice and a volume of its own. The volume
 * sent to the player joins the local volume, which the fades move, the soft-edge ceiling and the
 * owner's music volume. Fades run as routines on the owner, one at a time for each source.
 */
#include "presentation/music/MusicSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicPlayer.h"
#include "presentation/music/MusicManager.h"

#include <algorithm>

namespace fm {

namespace {
/// Seconds over which a song rises at its start and falls at its end.
constexpr float kSoftEdge = 20;
} // namespace

MusicSource::MusicSource(MusicPlayer* player, MusicManager* owner) : myAudioSource(player), owner_(owner) {}

void MusicSource::play() {
    isPaused = false;
    if (!myAudioSource) return;
    myAudioSource->resume();
    myAudioSource->stop(0);
    myAudioSource->loop = looping_;
    // With no clip the player stays stopped, so an empty song choice is heard as silence.
    if (clip_.empty()) return;
    myAudioSource->play(clip_, 0);
    // Counts as playing until the player itself reports so; otherwise the loop could take the
    // start for silence.
    starting_ = true;
    updateVolumeToMaster();
}

void MusicSource::pause(bool newPaused) {
    isPaused = newPaused;
    if (!myAudioSource) return;
    if (newPaused)
        myAudioSource->pause();
    else
        myAudioSource->resume();
}

void MusicSource::Stop() {
    // A fade left running would go on moving the volume and the pause state after the stop.
    if (owner_) owner_->stopRoutine(runningFade);
    starting_ = false;
    if (myAudioSource) myAudioSource->stop(0);
}

void MusicSource::fadeIn(float seconds) {
    if (!owner_) return;
    owner_->stopRoutine(runningFade);
    runningFade = owner_->startRoutine(owner_->fade(this, true, seconds));
}

void MusicSource::fadeOut(float seconds) {
    if (!owner_) return;
    // The new fade starts from the present local volume, so turning one round halfway makes no
    // jump.
    owner_->stopRoutine(runningFade);
    runningFade = owner_->startRoutine(owner_->fade(this, false, seconds));
}

void MusicSource::setLocalVolume(float v) {
    localVolume = std::clamp(v, 0.0f, 1.0f);
    updateVolumeToMaster();
}

void MusicSource::adjustLocalVolume(float difference) { setLocalVolume(localVolume + difference); }

void MusicSource::updateVolumeToMaster() {
    if (!myAudioSource) return;
    const float music = owner_ ? owner_->musicMasterVolume : 1.0f;
    // fadeMax is a ceiling, not a factor: a local volume of 0.3 under a ceiling of 0.5 stays 0.3.
    myAudioSource->volume = std::clamp(localVolume, 0.0f, fadeMax) * MusicManager::playerLevel(music);
}

bool MusicSource::isPlaying() const {
    if (isPaused) return true;
    if (!myAudioSource) return false;
    if (myAudioSource->isPlaying()) starting_ = false;
    return starting_ || myAudioSource->isPlaying();
}

void MusicSource::setLooping(bool loop) {
    looping_ = loop;
    if (myAudioSource) myAudioSource->loop = loop;
}

void MusicSource::checkForLastSecondsFade() {
    if (looping_) {
        fadeMax = 1;
        return;
    }
    const AudioClip* clip = clip_.empty() ? nullptr : Audio::clipInBackground(clip_);
    // While no clip is returned the ceiling keeps its last value.
    if (!clip || !myAudioSource) return;
    const float t = myAudioSource->time(), length = clip->length();
    // Five seconds into a long song gives 0.25; ten seconds before its end gives 0.5.
    if (t < kSoftEdge)
        fadeMax = t / kSoftEdge;
    else if (t > length - kSoftEdge)
        fadeMax = std::max(0.0f, (length - t) / kSoftEdge);
    else
        fadeMax = 1;
    updateVolumeToMaster();
}

} // namespace fm
