#pragma once
// MusicManager: the game's music on this peer. The title tune plays while the title shows; in play the
// outside songs are chosen by place, season, time of day and weather, with minutes of silence between
// them; a building's own music cross-fades in at its door; a danger theme takes over while a player
// near the camera is threatened, and a short flourish ends a fight. Music is never shared or saved:
// every peer chooses its own songs from its own state. Each channel is a MusicSource around one music
// player (child objects of this one), so the channels fade side by side.
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Behaviour.h"
#include "presentation/music/MusicSource.h"

#include <string>
#include <vector>

namespace fm {

class MusicPlayer;

/// What the choice of an outside song looks at, read from the world each time a song is chosen.
struct MusicMoment {
    int day = 1;   ///< 1..7
    int month = 1; ///< 1 summer, 2 autumn, 3 winter, 4 spring
    int hour = 9, minute = 0;
    int sunsetHour = 18;
    bool raining = false, windy = false;
    bool underground = false;
    int mineLevel = 0;
    bool inCompetition = false;
    bool townEventOn = false;
};

class MusicManager : public Behaviour {
public:
    static MusicManager* manage;

    /// Which building's music a door names; indexes pathShopMusic.
    enum class indoorMusic {
        Default,
        Rayne,
        John,
        Franklyn,
        Melvin,
        Clover,
        Zov,
        Zazavu,
        Irwin,
        Sally,
        Theodore,
        Milburn,
        Pub
    };

    /// The maker's logo shown at start; the title tune waits while it is active (optional).
    Ref<Object> narvoLogo;
    /// Music volume as the options store it, 0..4.
    float musicMasterVolume = 2;
    Ref<MusicPlayer> insideMusic, outsideMusic, menuMusic, dangerMusic, dangerMusicVictory;
    std::string menuSong = "music/title.json";
    std::vector<std::string> pathDayTimeSongs{"music/island_day.json"};
    std::vector<std::string> pathDayTimeSongsSummer, pathDayTimeSongsSpring, pathDayTimeSongsAutumn,
        pathDayTimeSongsWinter;
    /// Night songs; the first is also the festival night song.
    std::vector<std::string> pathNightTimeSongs;
    std::string pathRainyDaySong, pathWindyDaySong, pathUndergroundSong, pathUndergroundForestSong;
    /// The default inside music, also used in character creation.
    std::string pathInsideSong = "music/home.json";
    std::string pathComabatSong, pathChrissyMenuMusic, pathCompSong;
    std::string victorySong = "music/victory.json";
    /// Inside music of each building by indoorMusic; an empty entry keeps the inside music as it is.
    std::vector<std::string> pathShopMusic;
    FIELDS(narvoLogo, musicMasterVolume, insideMusic, outsideMusic, menuMusic, dangerMusic, dangerMusicVictory,
           menuSong, pathDayTimeSongs, pathDayTimeSongsSummer, pathDayTimeSongsSpring, pathDayTimeSongsAutumn,
           pathDayTimeSongsWinter, pathNightTimeSongs, pathRainyDaySong, pathWindyDaySong, pathUndergroundSong,
           pathUndergroundForestSong, pathInsideSong, pathComabatSong, pathChrissyMenuMusic, pathCompSong, victorySong,
           pathShopMusic)

    MusicSource m_insideMusic, m_outsideMusic, m_menuMusic, m_dangerMusic;
    /// The local player is inside a building.
    bool inside = false;
    /// A player near the camera is threatened (the danger watcher sets it every second in play).
    bool inDanger = false;
    /// The day (1..7) for which the last outside song was chosen.
    int songForDay = 0;
    /// The music's own draws (songs, silences), apart from the shared generator that play agrees on.
    RandomSource random{static_cast<std::int32_t>(Time::tickCount())};

    /// Sets the music volume (clamped to 0..4) and applies it to the title, outside and inside channels.
    void changeVolume(float newVolume);
    /// Leaves the title tune over 3 s and starts the music of play.
    void changeFromMenu();
    /// Fades the title tune out over 3 s (the intro cut-scene).
    void startCutsceneMusic();
    /// Starts the music of play unless it already runs.
    void startMusic();
    /// Stops the music of play (day change, fainting) and pauses its channels.
    void stopMusic();
    /// The local player went in (with the door's music) or out.
    void ChangeCharacterInsideOrOutside(bool newInside, int musicToPlay, bool noMusic);
    void changeLevelMusic();
    void playNewSong(float fadeInTime);
    void playCompMusic();
    void stopCompMusic();
    /// A fight ended: the flourish plays at the danger music's level while the danger theme leaves.
    void PlayCombatMusicStinger();
    void enterBoomBoxZone();
    void exitBoomBoxZone();
    void openCharacterCreator();
    void closeCharacterCreator();
    void switchUnderWater(bool newUnderWater);

    /// The address of the outside song for `moment` (and marks its day as chosen).
    std::string getOutsideMusic(const MusicMoment& moment);
    /// The moment as the world tells it now.
    static MusicMoment currentMoment();
    /// The player's level for a music volume of the options (0..4): a quarter of it, times the sound
    /// manager's master volume.
    static float playerLevel(float musicVolume);
    bool musicLoopRunning() const { return musicLoopRoutine.running(); }
    /// The title channel's player (the tune of the title screen).
    MusicPlayer* player() const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    friend class MusicSource;
    Routine startUp();
    Routine fade(MusicSource* source, bool in, float seconds);
    Routine musicLoop();
    Routine leaveDanger();
    /// Once a second, whether a player near the camera is threatened.
    Routine dangerWatcher();
    MusicSource& current() { return inside ? m_insideMusic : m_outsideMusic; }
    bool stepInsideOutside(bool& wasInside);
    void stepSilence(float& timer, int& silence);
    void stepSunset(const MusicMoment& moment);
    void startOutsideSong(float fadeInTime);
    RoutineHandle musicLoopRoutine;
    bool sunsetFadeStarted_ = false;
};

} // namespace fm
