/*
 * Ties the music channels to their players and turns game events into starts, stops and fades.
 * Creation wraps four of the players in MusicSource objects, a start-up routine plays the title
 * tune, and leaving the menu hands over to the loop and the danger watcher. Several events just
 * set shared state such as inside and inDanger, which the loop picks up to do the cross-fading.
 * The channels read musicMasterVolume back from here, so it is stored before they are refreshed.
 */
#include "presentation/music/MusicManager.h"

#include "engine/audio/MusicPlayer.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"

#include <algorithm>

namespace fm {

MusicManager* MusicManager::manage = nullptr;

namespace {
/// The festive title tune starts this far in, where its tune begins.
constexpr float kFestiveStart = 82;
// Goes by the device's calendar, not the game's: 18 and 31 December both count, 1 January does
// not.
bool festiveSeason() {
    const DeviceTime now = Platform::localTime();
    return now.month == 12 && now.day >= 18 && now.day <= 31;
}
} // namespace

float MusicManager::playerLevel(float musicVolume) {
    // The sound manager's master volume scales the music as it scales every other sound.
    const float master = SoundManager::Instance ? SoundManager::Instance->getMasterVolume() : 1.0f;
    // A stored volume of 2 with the master at 1 gives 0.5; 4 gives the full 1, and anything above
    // is clamped to the same.
    return std::clamp(musicVolume, 0.0f, 4.0f) * master * 0.25f;
}

MusicPlayer* MusicManager::player() const { return menuMusic ? menuMusic.get() : object().get<MusicPlayer>(); }

void MusicManager::onCreate() {
    manage = this;
    // Channels left unnamed are the children of the same name.
    for (auto [channel, name] : {std::pair{&menuMusic, "Menu"},
                                 {&outsideMusic, "Outside"},
                                 {&insideMusic, "Inside"},
                                 {&dangerMusic, "Danger"},
                                 {&dangerMusicVictory, "Victory"}})
        if (!*channel)
            if (Object* child = object().find(name)) *channel = Ref<MusicPlayer>(child->get<MusicPlayer>());
    if (!menuMusic) menuMusic = Ref<MusicPlayer>(object().get<MusicPlayer>());
    m_menuMusic = MusicSource(menuMusic.get(), this);
    m_outsideMusic = MusicSource(outsideMusic.get(), this);
    m_insideMusic = MusicSource(insideMusic.get(), this);
    m_dangerMusic = MusicSource(dangerMusic.get(), this);
    // The outside channel is not set to loop here: its songs have to end for stepSilence to count
    // the silence between them.
    m_menuMusic.setLooping(true);
    m_insideMusic.setLooping(true);
    m_dangerMusic.setLooping(true);
}

void MusicManager::onDestroy() {
    // Another manager may have taken the pointer since, and must keep it.
    if (manage == this) manage = nullptr;
}

void MusicManager::onStart() { startRoutine(startUp(), "startUp"); }

Routine MusicManager::startUp() {
    changeVolume(musicMasterVolume);
    co_await until([this] { return !narvoLogo || !narvoLogo->activeInHierarchy(); });
    // Play may have begun during the wait, and the title tune must not start over it.
    if (musicLoopRunning()) co_return;
    if (festiveSeason() && !pathChrissyMenuMusic.empty()) {
        m_menuMusic.changeMusicClip(pathChrissyMenuMusic);
        m_menuMusic.play();
        // The source's play() has set the pause state, looping and volume; this second call on the
        // same player sets the starting point.
        if (menuMusic) menuMusic->play(pathChrissyMenuMusic, 0, kFestiveStart);
    } else {
        m_menuMusic.changeMusicClip(menuSong);
        m_menuMusic.play();
    }
    m_dangerMusic.changeMusicClip(pathComabatSong);
}

void MusicManager::changeVolume(float newVolume) {
    musicMasterVolume = std::clamp(newVolume, 0.0f, 4.0f);
    m_menuMusic.updateVolumeToMaster();
    m_outsideMusic.updateVolumeToMaster();
    m_insideMusic.updateVolumeToMaster();
}

void MusicManager::changeFromMenu() {
    // Without this, a start-up still waiting for the logo could begin the title tune during play.
    stopRoutines("startUp");
    m_menuMusic.fadeOut(3);
    startMusic();
}

void MusicManager::startCutsceneMusic() {
    stopRoutines("startUp");
    m_menuMusic.fadeOut(3);
}

void MusicManager::startMusic() {
    if (musicLoopRunning()) return;
    musicLoopRoutine = startRoutine(musicLoop(), "musicLoop");
    // The danger watcher goes with the loop, however play began: from the menu, after a day or a faint.
    stopRoutines("dangerWatcher");
    // stopMusic does not end the watcher, so the stop above keeps a second one from running beside
    // it.
    startRoutine(dangerWatcher(), "dangerWatcher");
}

void MusicManager::stopMusic() {
    stopRoutine(musicLoopRoutine);
    musicLoopRoutine = {};
    m_outsideMusic.pause(true);
    m_insideMusic.pause(true);
    m_dangerMusic.pause(true);
}

void MusicManager::ChangeCharacterInsideOrOutside(bool newInside, int musicToPlay, bool noMusic) {
    // The loop compares this flag with its own copy when it next checks the doors, and does the
    // cross-fade then.
    inside = newInside;
    if (musicToPlay >= 0 && musicToPlay < int(pathShopMusic.size())) {
        const std::string& song = pathShopMusic[std::size_t(musicToPlay)];
        if (!song.empty() && !m_insideMusic.isCurrentClipPlaying(song)) m_insideMusic.changeMusicClip(song);
    }
    if (!newInside) return;
    if (noMusic)
        m_insideMusic.Stop();
    else
        m_insideMusic.play();
}

void MusicManager::changeLevelMusic() { m_outsideMusic.changeMusicClip(getOutsideMusic(currentMoment())); }

void MusicManager::playNewSong(float fadeInTime) { startOutsideSong(fadeInTime); }

void MusicManager::startOutsideSong(float fadeInTime) {
    m_outsideMusic.changeMusicClip(getOutsideMusic(currentMoment()));
    // play() applies the local volume at once, so it has to be zero beforehand or the song would
    // start at the old level.
    m_outsideMusic.setLocalVolume(0);
    m_outsideMusic.play();
    m_outsideMusic.fadeIn(fadeInTime);
}

void MusicManager::playCompMusic() {
    m_outsideMusic.setLooping(true);
    playNewSong(1);
}

void MusicManager::stopCompMusic() {
    m_outsideMusic.setLooping(false);
    playNewSong(15);
}

void MusicManager::PlayCombatMusicStinger() {
    // A paused source reports itself as playing, so the pause needs its own test.
    if (!m_dangerMusic.isPlaying() || m_dangerMusic.isPaused) return;
    if (dangerMusicVictory && dangerMusic) {
        // Copied before the fade below starts to lower it.
        dangerMusicVictory->volume = dangerMusic->volume;
        dangerMusicVictory->loop = false;
        dangerMusicVictory->stop(0);
        dangerMusicVictory->play(victorySong, 0);
    }
    m_dangerMusic.fadeOut(0.1f);
    // Releases the loop from its wait; leaveDanger then holds the normal music back until the
    // flourish has ended.
    inDanger = false;
}

// The fade ends in a pause, and a paused channel counts as playing, so stepSilence starts no new
// song meanwhile.
void MusicManager::enterBoomBoxZone() { current().fadeOut(3); }

void MusicManager::exitBoomBoxZone() { current().fadeIn(3); }

void MusicManager::openCharacterCreator() {
    m_menuMusic.changeMusicClip(pathInsideSong);
    m_menuMusic.play();
}

void MusicManager::closeCharacterCreator() {
    m_menuMusic.changeMusicClip(menuSong);
    m_menuMusic.play();
}

void MusicManager::switchUnderWater(bool) {
    // The music player has no pitch of its own; music keeps its pitch under water.
}

REGISTER_BEHAVIOUR(MusicManager)

} // namespace fm
