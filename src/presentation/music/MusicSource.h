#pragma once
// MusicSource: one channel of music (title, outside, inside, danger) around one music player. It adds
// the channel's own level, moved by fades, and a cap for the soft start and end of a song, so fades of
// different channels run side by side and a new fade of a channel replaces the old one. The player's
// volume is always min(local level, cap) x the music volume x 0.25; the device's master volume
// applies on top of every sound, music included.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class MusicPlayer;
class MusicManager;

class MusicSource {
public:
    /// Paused by a fade-out or a pause; a paused channel counts as playing.
    bool isPaused = false;
    float localVolume = 1;
    float fadeMax = 1;
    Ref<MusicPlayer> myAudioSource;
    RoutineHandle runningFade;

    MusicSource() = default;
    MusicSource(MusicPlayer* player, MusicManager* owner);

    /// Starts the channel's clip from its beginning.
    void play();
    void pause(bool newPaused);
    void Stop();
    void fadeIn(float seconds);
    void fadeOut(float seconds);
    void setLocalVolume(float v);
    void adjustLocalVolume(float difference);
    void updateVolumeToMaster();
    bool isPlaying() const;
    bool isCurrentClipPlaying(const std::string& clip) const { return clip_ == clip; }
    /// The soft start and end of a song that does not loop: its first and last 20 s rise and fall.
    void checkForLastSecondsFade();
    void changeMusicClip(const std::string& clip) { clip_ = clip; }
    const std::string& clip() const { return clip_; }
    float getLocalVolume() const { return localVolume; }
    /// Whether the next play loops its clip.
    void setLooping(bool loop);
    bool looping() const { return looping_; }

private:
    MusicManager* owner_ = nullptr;
    std::string clip_;
    bool looping_ = false;
    /// Asked to play and waiting for the render to begin.
    mutable bool starting_ = false;
    friend class MusicManager;
};

} // namespace fm
