#pragma once
#include "engine/core/Event.h"
#include "engine/math/Random.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/GameSounds.h"
#include "presentation/audio/SoundTable.h"

#include <map>
#include <string>
#include <vector>

namespace fm {

class AudioSource;
class AudioClip;

/// The sound-effect service of this peer. Every part of the game plays its sounds through it: at a
/// point in the world (heard only near the camera rig) or flat (buttons, wallet, notices). It owns
/// small pools of sources and takes the first idle one, so a request never waits: when a pool is busy,
/// or a placed sound is out of earshot, the sound is dropped. It also keeps the user volumes, the
/// window sounds, the letter babble of spoken words and a cool-down for the stunned sound that many
/// creatures raise at once. Nothing here is saved or sent.
class SoundManager : public Behaviour {
public:
    static SoundManager* Instance;
    /// Placed sounds farther than this from the camera rig are not played.
    static constexpr float hearingDistance = 22;

    float masterVolume = 1, UIVolume = 1, masterPitch = 1, soundeffectVolume = 1;
    /// Raised when the master or sound-effect volume changes; owners of looping sources re-apply theirs.
    Event<> onMasterChange;
    std::vector<Ref<AudioSource>> myAudios, myTalkAudios, my2DAudios;
    std::vector<bool> audiosInUse;
    GameSounds sounds;
    std::vector<std::string> alphabet;
    Ref<AudioSource> windowOpenSource, windowCloseSource;
    bool sayingAWord = false;
    bool canPlayStunnedSound = true;

    /// Any sound of the table by name, or null.
    ASound* find(std::string_view name) const;
    const SoundTable& table() const { return table_; }

    void play2DSound(ASound* soundToPlay);
    /// A placed sound's clip, pitch and loudness are drawn from `draws` when given, else from the shared
    /// generator: a sound whose timing differs between peers or with the camera (a creature's voice)
    /// passes its own, so that whether it is heard never changes what the game draws next.
    void playASoundAtPoint(ASound* soundToPlay, vec3 position, float volumePercent = 1, float pitchDif = 1,
                           RandomSource* draws = nullptr);
    /// As playASoundAtPoint; also gives the clip's length and the source used (0 and none when dropped).
    float playASoundAtPointAndReturnLength(ASound* soundToPlay, vec3 position, AudioSource** currentlyPlaying,
                                           float volumePercent = 1, float pitchDif = 1, RandomSource* draws = nullptr);
    /// No distance gate and no random loudness; the pitch is the caller's own.
    void playASoundAtPointWithPitch(ASound* soundToPlay, vec3 position, float pitch);
    Routine playSoundWithDelay(int audio, ASound* soundToPlay);
    void soundOnOpenWindow();
    void soundOnCloseWindow();

    void sayWord(std::string wordToSay, vec3 sayPos, float pitch);
    float getWordTime(std::string_view wordToSay, float sayingPitch) const;
    bool canPlayStunnedByLightSound() const { return canPlayStunnedSound; }
    void playStunnedByLightSound();
    /// The player calls this on entering and leaving water; the mix does not change.
    void switchUnderWater(bool newUnderWater) {}

    void setMasterVolume(float newVolume);
    void setSoundEffectVolume(float newVolume);
    void setUiVolume(float newVolume) { UIVolume = newVolume; }
    float getMasterVolume() const { return masterVolume; }
    float getSoundVolumeForChange() const { return soundeffectVolume; }
    float getUiVolumeForChange() const { return UIVolume; }
    float getUiVolume() const { return UIVolume * masterVolume; }
    float GetGlobalSoundVolume() const { return soundeffectVolume * masterVolume; }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void buildTable();
    void buildPools();
    AudioSource* firstIdle(const std::vector<Ref<AudioSource>>& pool) const;
    AudioSource* playPlaced(ASound* sound, vec3 position, float volumePercent, float pitchDif, float* clipLength,
                            RandomSource& draws);
    Routine babble(std::string word, vec3 sayPos, float pitch);
    Routine stunCoolDown();

    SoundTable table_;
    std::map<std::string, Ref<ASound>, std::less<>> byName_;
};

} // namespace fm
