#include "presentation/music/MusicManager.h"

#include "engine/audio/MusicPlayer.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

MusicManager* MusicManager::manage = nullptr;

namespace {
/// The tune level at the options' middle volume: scores are mixed loud, music sits under the effects.
constexpr float kTuneLevel = 0.7f;
/// Silence between outside tunes, in seconds.
constexpr float kQuietBetweenSongs = 40;
} // namespace

float MusicManager::playerLevel(float musicVolume) { return std::clamp(musicVolume, 0.0f, 4.0f) * 0.25f * kTuneLevel; }

MusicPlayer* MusicManager::player() const { return object().get<MusicPlayer>(); }

void MusicManager::onCreate() { manage = this; }

void MusicManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

void MusicManager::onStart() {
    changeVolume(musicMasterVolume);
    startRoutine(playMenuMusic(), "menuMusic");
}

void MusicManager::changeVolume(float newVolume) {
    musicMasterVolume = std::clamp(newVolume, 0.0f, 4.0f);
    if (MusicPlayer* music = player()) {
        music->volume = playerLevel(musicMasterVolume);
        music->fadeTo(music->volume, 0.1f);
    }
}

Routine MusicManager::playMenuMusic() {
    co_await until([this] { return !narvoLogo || !narvoLogo->activeInHierarchy(); });
    if (MusicPlayer* music = player(); music && !loopRunning_) music->play(menuSong, 1.5f);
}

void MusicManager::changeFromMenu() {
    stopRoutines("menuMusic");
    if (MusicPlayer* music = player()) music->stop(3);
    startMusic();
}

void MusicManager::startCutsceneMusic() {
    stopRoutines("menuMusic");
    if (MusicPlayer* music = player()) music->stop(3);
}

void MusicManager::startMusic() {
    if (loopRunning_) return;
    loopRunning_ = true;
    loop_ = startRoutine(musicLoop(), "musicLoop");
}

void MusicManager::stopMusic() {
    stopRoutines("musicLoop");
    loopRunning_ = false;
    if (MusicPlayer* music = player()) music->stop(2);
}

Routine MusicManager::musicLoop() {
    // The title tune fades first; then outside tunes come and go with quiet in between.
    co_await realSeconds(3);
    while (true) {
        MusicPlayer* music = player();
        if (!music || pathDayTimeSongs.empty()) co_return;
        const int pick = Random::range(0, static_cast<int>(pathDayTimeSongs.size()));
        music->loop = false;
        music->play(pathDayTimeSongs[static_cast<std::size_t>(pick)], 4);
        co_await realSeconds(2);
        co_await until([this] { return !player() || !player()->isPlaying(); });
        co_await realSeconds(kQuietBetweenSongs);
    }
}

REGISTER_BEHAVIOUR(MusicManager)

} // namespace fm
