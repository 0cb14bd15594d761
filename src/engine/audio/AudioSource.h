#pragma once
// AudioSource: a sound that belongs to an object: a crackling fire, a cart's wheels, a resident's voice.
// It plays its clip flat or from the object's position (full volume within minDistance, fading
// linearly to silence at maxDistance), loops or not, and follows the object as it moves. Volume and
// pitch may be changed every frame. One-shots started on it follow it too and count as playing.
#include "engine/audio/Audio.h"
#include "engine/audio/Voice.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class AudioClip;

class AudioSource : public Behaviour {
public:
    /// The clip's address, used when no clip was set in code.
    std::string clipAddress;
    float volume = 1;
    /// 0.1..10; 2 is an octave up.
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;
    /// Heard from the object's position rather than the same everywhere.
    bool positional = false;
    float minDistance = 1;
    float maxDistance = 10;
    FIELDS(clipAddress, volume, pitch, loop, playOnEnable, positional, minDistance, maxDistance)

    const AudioClip* clip() const;
    /// Swaps the clip; a source that was playing goes on playing the new one from its start.
    void setClip(const AudioClip* clip);
    void play();
    void stop();
    void pause();
    void resume();
    /// True while the clip or any one-shot of this source is audible; a paused source is not playing.
    bool isPlaying() const;
    bool isPaused() const;
    /// Plays another clip over this one, from this source, with its volume times `volumeScale`.
    OneShot playOneShot(const AudioClip& clip, float volumeScale = 1);
    /// Playback position of the clip in seconds.
    float time() const;
    void setTime(float seconds);

    /// Brings the mixer up to date with the fields and the object's position (the audio module calls it).
    void sync();
    /// Every source that is active and enabled now.
    static std::vector<AudioSource*>& enabledSources();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    /// In the background the source holds its sound, and goes on with it when the app comes back.
    void onAppPause(bool paused) override;

private:
    void applySettings();

    /// One-shots started here; a copy of the source starts with none.
    struct OneShotList : std::vector<OneShot> {
        OneShotList() = default;
        OneShotList(const OneShotList&) : std::vector<OneShot>() {}
        OneShotList& operator=(const OneShotList&) { return *this; }
    };

    const AudioClip* clip_ = nullptr;
    Voice voice_;
    bool heldByApp_ = false;
    OneShotList oneShots_;
};

} // namespace fm
