#pragma once
// MusicManager: the game's music on this peer. It plays the title tune while the title shows, leaves
// it when a game starts, plays the outside tunes of play, and follows the music volume the options
// set (0..4, like every volume of the options page). Music is never shared: each peer picks its own.
// The tunes themselves are scores in data, played through the engine's music player on this object.
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class MusicPlayer;

class MusicManager : public Behaviour {
public:
    static MusicManager* manage;

    /// The maker's logo shown at start; the title tune waits while it is active (optional).
    Ref<Object> narvoLogo;
    /// Music volume as the options store it, 0..4.
    float musicMasterVolume = 2;
    /// The title tune's address.
    std::string menuSong = "music/title.json";
    /// Daytime tunes of play, any season.
    std::vector<std::string> pathDayTimeSongs{"music/island_day.json"};
    FIELDS(narvoLogo, musicMasterVolume, menuSong, pathDayTimeSongs)

    /// Sets the music volume (clamped to 0..4) and applies it at once.
    void changeVolume(float newVolume);
    /// Leaves the title tune over 3 s and starts the music of play.
    void changeFromMenu();
    /// Fades the title tune out over 3 s (the intro cut-scene).
    void startCutsceneMusic();
    /// Starts the music of play unless it already runs.
    void startMusic();
    /// Stops the music of play (day change, fainting).
    void stopMusic();
    /// The player's level for a music volume of the options (0..4): a quarter of it, times the tune level.
    static float playerLevel(float musicVolume);
    bool musicLoopRunning() const { return loopRunning_; }
    MusicPlayer* player() const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    Routine playMenuMusic();
    Routine musicLoop();
    RoutineHandle loop_;
    bool loopRunning_ = false;
};

} // namespace fm
