#pragma once
// MusicPlayer: the tune of the moment, on a manager object. Asking for another tune cross-fades to it
// once it has rendered (scores render on a worker, so asking early costs nothing, and play streamed,
// so starting one costs no frame time either); tunes loop; the
// whole player fades its volume on request. It keeps time with the real clock, so music goes on while
// the game is paused, and it pauses with the app.
#include "engine/audio/Voice.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <string>

namespace fm {

class MusicPlayer : public Behaviour {
public:
    /// The tune played when the player is enabled ("music/title.json"); empty for none.
    std::string tune;
    float volume = 0.7f;
    float fadeSeconds = 2;
    bool loop = true;
    FIELDS(tune, volume, fadeSeconds, loop)

    /// Cross-fades to the tune at this address, from `startAt` seconds into it; a negative fade uses
    /// fadeSeconds.
    void play(const std::string& address, float fade = -1, float startAt = 0);
    /// Fades the current tune out.
    void stop(float fade = -1);
    /// Moves the player's volume to `target` over `seconds`.
    void fadeTo(float target, float seconds);
    /// The tune playing or about to play; empty when silent.
    const std::string& current() const;
    bool isPlaying() const;
    /// Holds the music where it is (another player takes over for a while); resume goes on from there.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    /// Seconds into the current tune.
    float time() const;

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onAppPause(bool paused) override;

private:
    /// One of the two players that cross-fade into each other.
    struct Deck {
        Voice voice;
        std::string address;
        float level = 0;
        float target = 0;
        float rate = 0;
    };
    void startPending();
    void advance(Deck& deck, float seconds);

    std::array<Deck, 2> decks_;
    int front_ = 0;
    std::string pending_;
    float pendingFade_ = 0;
    float pendingStart_ = 0;
    bool paused_ = false;
    float volumeTarget_ = -1;
    float volumeRate_ = 0;
};

} // namespace fm
