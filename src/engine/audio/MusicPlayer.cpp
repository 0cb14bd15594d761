/*
 * Plays tunes on two decks, so a new one can fade in while the old one fades out. play() notes the
 * address and asks for the clip; startPending() flips front_ to the other deck once the clip is
 * ready, and onFrame() retries it until then. Each frame also moves the player's volume and both
 * decks' levels, whose product is the gain a voice gets.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(MusicPlayer)

namespace {
// Change per second for a full 0 to 1 fade: 4 seconds gives 0.25, and zero or less gives a rate so
// large that the first step of real length ends the fade.
float rateFor(float seconds) { return seconds > 0 ? 1 / seconds : 1e9f; }
} // namespace

void MusicPlayer::play(const std::string& address, float fade, float startAt) {
    if (fade < 0) fade = fadeSeconds;
    if (address == current()) return;
    pending_ = address;
    pendingFade_ = fade;
    pendingStart_ = startAt;
    Audio::clipInBackground(address); // starts the render now
    if (isActiveAndEnabled()) startPending();
}

void MusicPlayer::stop(float fade) {
    if (fade < 0) fade = fadeSeconds;
    pending_.clear();
    Deck& deck = decks_[static_cast<std::size_t>(front_)];
    deck.target = 0;
    deck.rate = rateFor(fade);
    // With the address gone current() is empty, so play() accepts the same tune again while it is
    // still fading out.
    deck.address.clear();
}

void MusicPlayer::fadeTo(float target, float seconds) {
    volumeTarget_ = std::clamp(target, 0.0f, 1.0f);
    // Going from 0.7 to 0.2 in 2 seconds gives 0.25 per second.
    volumeRate_ = std::fabs(volumeTarget_ - volume) * rateFor(seconds);
}

const std::string& MusicPlayer::current() const {
    return pending_.empty() ? decks_[static_cast<std::size_t>(front_)].address : pending_;
}

bool MusicPlayer::isPlaying() const { return decks_[static_cast<std::size_t>(front_)].voice.playing(); }

void MusicPlayer::pause() {
    paused_ = true;
    for (auto& deck : decks_) deck.voice.pause();
}

void MusicPlayer::resume() {
    paused_ = false;
    for (auto& deck : decks_) deck.voice.resume();
}

float MusicPlayer::time() const { return decks_[static_cast<std::size_t>(front_)].voice.time(); }

void MusicPlayer::startPending() {
    const AudioClip* clip = Audio::clipInBackground(pending_);
    if (!clip) return;
    Deck& old = decks_[static_cast<std::size_t>(front_)];
    old.target = 0;
    old.rate = rateFor(pendingFade_);
    front_ = 1 - front_;
    Deck& fresh = decks_[static_cast<std::size_t>(front_)];
    fresh.address = pending_;
    fresh.level = pendingFade_ > 0 ? 0 : 1;
    fresh.target = 1;
    fresh.rate = rateFor(pendingFade_);
    pending_.clear();
    // pending_ is already cleared here, so a voice that cannot open is not retried every frame.
    if (!fresh.voice.open()) return;
    fresh.voice.setFlat();
    fresh.voice.setGain(fresh.level * volume);
    // Streamed: a tune is minutes of samples, and handing them over whole would stall this frame.
    const float from = pendingStart_ > 0 && clip->length() > 0 ? std::fmod(pendingStart_, clip->length()) : 0;
    fresh.voice.stream(*clip, loop, from);
    if (paused_) fresh.voice.pause();
}

void MusicPlayer::advance(Deck& deck, float seconds) {
    float step = deck.rate * seconds;
    deck.level =
        deck.level < deck.target ? std::min(deck.level + step, deck.target) : std::max(deck.level - step, deck.target);
    deck.voice.setGain(deck.level * volume);
    // Testing the target too spares a deck that is just starting its fade in from level 0.
    if (deck.level <= 0 && deck.target <= 0) deck.voice.stop();
}

void MusicPlayer::onFrame() {
    float seconds = paused_ ? 0 : Time::unscaledDelta();
    if (volumeTarget_ >= 0) {
        float step = volumeRate_ * seconds;
        volume =
            volume < volumeTarget_ ? std::min(volume + step, volumeTarget_) : std::max(volume - step, volumeTarget_);
        // The min and max above land exactly on the target, so this equality is reached; -1 marks
        // that no fade is running.
        if (volume == volumeTarget_) volumeTarget_ = -1;
    }
    if (!pending_.empty()) startPending();
    for (auto& deck : decks_) advance(deck, seconds);
}

void MusicPlayer::onEnable() {
    if (!tune.empty() && current().empty()) play(tune, 0);
    if (!pending_.empty()) startPending();
}

void MusicPlayer::onDisable() {
    for (auto& deck : decks_) {
        deck.voice.stop();
        deck.level = 0;
        if (!deck.address.empty() && pending_.empty() && &deck == &decks_[static_cast<std::size_t>(front_)])
            pending_ = deck.address; // enabling again resumes this tune
        deck.address.clear();
    }
    // Without a fade the tune comes back at full level.
    pendingFade_ = 0;
}

void MusicPlayer::onAppPause(bool paused) {
    if (paused_) return; // held already; resume() decides when it plays again
    for (auto& deck : decks_) paused ? deck.voice.pause() : deck.voice.resume();
}

} // namespace fm
