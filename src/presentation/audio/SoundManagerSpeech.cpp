// The sound service's voice side: the letter babble of a spoken word, its length, the window sounds
// and the user volumes.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/music/MusicManager.h"

#include <cctype>

namespace fm {

namespace {
// Gives 0 for A or a up to 25 for Z or z, and -1 for anything else, so callers must test the sign
// before indexing the alphabet. The cast to unsigned char matters because toupper is undefined for
// the negative values a plain char can hold.
int letterIndex(char c) {
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}
} // namespace

void SoundManager::sayWord(std::string wordToSay, vec3 sayPos, float pitch) {
    startRoutine(babble(std::move(wordToSay), sayPos, pitch));
}

// The word is taken by value because the routine outlives the call that started it. sayingAWord
// lets one word speak at a time; a later one looks again each frame until the flag drops.
Routine SoundManager::babble(std::string word, vec3 sayPos, float pitch) {
    while (sayingAWord) co_await nextFrame();
    sayingAWord = true;
    for (char c : word) {
        int letter = letterIndex(c);
        if (letter < 0) continue;
        const AudioClip& clip = Audio::clip(alphabet.at(letter));
        // With every talk source busy this letter stays silent, but the word keeps its rhythm.
        if (AudioSource* source = firstIdle(myTalkAudios)) {
            source->pitch = pitch + Random::range(-0.15f, 0.15f);
            source->object().setPosition(sayPos);
            source->playOneShot(clip);
        }
        // The wait uses the base pitch, not the varied one, so getWordTime can work out the same
        // rhythm: a 0.4 s clip at pitch 2 waits 0.4 / 2 * 0.25 = 0.05 s. Pitch must not be 0.
        co_await seconds(clip.length() / pitch * 0.25f);
    }
    sayingAWord = false;
}

float SoundManager::getWordTime(std::string_view wordToSay, float sayingPitch) const {
    float total = 0;
    for (char c : wordToSay) {
        int letter = letterIndex(c);
        if (letter >= 0) total += Audio::clip(alphabet.at(letter)).length() / sayingPitch * 0.25f;
    }
    return total + Random::range(0.01f, 0.07f);
}

// Plays nothing itself: it shuts the gate that canPlayStunnedByLightSound reports, and
// stunCoolDown opens it again a tenth of a second later.
void SoundManager::playStunnedByLightSound() {
    canPlayStunnedSound = false;
    startRoutine(stunCoolDown());
}

Routine SoundManager::stunCoolDown() {
    co_await seconds(0.1);
    canPlayStunnedSound = true;
}

void SoundManager::soundOnOpenWindow() {
    // Set before the early return, so an opening sound that is already running takes the current
    // volume too.
    windowOpenSource->volume = UIVolume * masterVolume * 0.1f;
    if (windowOpenSource->isPlaying()) return;
    if (windowCloseSource->isPlaying()) windowCloseSource->stop();
    windowOpenSource->play();
}

void SoundManager::soundOnCloseWindow() {
    windowCloseSource->volume = UIVolume * masterVolume * 0.1f;
    if (!windowCloseSource->isPlaying()) windowCloseSource->play();
}

void SoundManager::setMasterVolume(float newVolume) {
    masterVolume = newVolume;
    if (MusicManager::manage) MusicManager::manage->changeVolume(MusicManager::manage->musicMasterVolume);
    // Raised after the new value is stored, so handlers that read the volume get the current one.
    onMasterChange.raise();
}

void SoundManager::setSoundEffectVolume(float newVolume) {
    soundeffectVolume = newVolume;
    onMasterChange.raise();
}

} // namespace fm
