#pragma once
// RealWorldTimeLight: the island's one clock, on the world-sharing object of every peer. The host owns
// the hour: it counts game minutes, rolls the hour and shares it; each client counts its own minutes
// from the moment the latest hour arrived. The same object keeps the calendar display, the level state
// (mine level, underground, visiting island) and the events through which the rest of the game follows
// the time. The clock and calendar live in src/time/clock/; the light and weather join in files of
// their own.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class Object;
/// Where the shared game is, as the map's markers ask it (presentation/map/MapIcon.h).
enum class WorldArea;

class RealWorldTimeLight : public NetworkBehaviour {
public:
    static RealWorldTimeLight* time;
    /// The number of weather patterns in a day.
    static constexpr int ChangeWeatherPatternsNumTimesPerDay = 3;
    /// Real seconds per game minute unless a pocket watch says otherwise.
    static constexpr float kDefaultSpeed = 2;

    // --- Scene data
    /// Base sunset hour; the season adds `sunSetDif` daylight hours to it.
    int sunSetTime = 17;
    /// The mine's ceiling, the cloud layer and the spores of a midnight away from the island; any may
    /// be absent from a scene.
    Ref<Object> mineRoof, clouds, mineSporeParticles;
    /// The sound of the mine's rumble, by its name in the sound table.
    std::string rumbleSound = "mineRumble";
    FIELDS(sunSetTime, mineRoof, clouds, mineSporeParticles, rumbleSound)

    // --- Shared by the host, in wire order
    /// Hour of the day, 0..23; 0 is the hour after midnight ("Late"), where the clock stands still.
    SyncVar<std::int32_t> currentHour{this, 0, &RealWorldTimeLight::onTimeChange};
    /// Which mine level the island copy is on (-1 none chosen).
    SyncVar<std::int32_t> mineLevel{this, -1, &RealWorldTimeLight::onMineLevelChange};
    /// The players are in the mine.
    SyncVar<bool> underGround{this, false, &RealWorldTimeLight::onUnderGround};
    /// The players are on the visiting island.
    SyncVar<bool> offIsland{this, false, &RealWorldTimeLight::OnMoveBetweenIsland};

    // --- Local to each peer
    /// Minute of the hour; a client whose count ran ahead of the host waits at 60.
    int currentMinute = 0;
    /// Real seconds per game minute.
    float currentSpeed = kDefaultSpeed;
    /// The season's extra daylight hours, set by the seasons.
    int sunSetDif = 0;
    /// Set when a save put the hour back, so a first day does not reset it.
    bool hourRestored = false;

    /// Every peer: the hour became a new value 1..23 (the weather and the market follow it).
    Event<int> hourChanged;
    /// Raised at every clock tick (once per game minute, also while standing at hour 0).
    Event<> clockTickEvent;
    /// Host: raised eight times an hour; residents choose their tasks by it.
    Event<> taskChecker;
    /// Night began or ended, or the level went underground or came back.
    Event<> onDayNightChange;
    /// The mine's level changed.
    Event<> mineLevelChangeEvent;

    // --- The clock
    /// Host: the clock starts running on the very first day, once the journal opens.
    void startTimeOnFirstDay();
    /// Host: the day change stops the clock at 07:00 and runs it again once the new day is ready.
    void startNewDay();
    /// Client: the minute count restarts at 0 once the new day is ready.
    void startNewDayClient();
    /// Every peer: a pocket watch changed the speed; the local minute routine restarts.
    void ChangeSpeedByPlayerItem(float newSpeed);
    /// Sets the speed without restarting anything.
    void changeSpeed(float newSpeed);
    float getCurrentSpeed() const { return currentSpeed; }
    /// One tick: the sun moves on and the HUD time is rewritten.
    void clockTick();
    void showTimeOnClock();
    /// The HUD text of a time ("07:05<size=10>AM</size>", "Late" for hour 0).
    static std::string timeText(int hour, int minute);
    /// Whether the minute routine of this peer is running.
    bool clockRunning() const;

    // --- The calendar
    /// Every peer, in the day change: the date moves on one day; the host rolls the new weather.
    void nextDay();
    static int getTomorrowsDay();
    static int getTomorrowsWeek();
    /// The month (1..4, 2 is autumn) of the day after the island's current date.
    static int getTomorrowsMonth();
    /// The localised weekday (0..6) and season (0 summer .. 3 spring) names.
    static std::string getDayName(int dayId);
    static std::string getSeasonName(int seasonId);
    /// A name as the HUD shows it: longer than two characters, its first three in capitals.
    static std::string shortName(const std::string& name);
    /// The weekday and season as the clock card shows them: the language's own short form ("Пн",
    /// "FRÜ") where it has one, else the whole name shortened.
    static std::string getShortDayName(int dayId);
    static std::string getShortSeasonName(int seasonId);
    /// Sets up the clock's day and the date display after the date changed.
    static void setUpDayAndDate();
    /// The hour the sun sets today.
    int getSunSetTime() const;
    void setNewSunsetDif(int newDif) { sunSetDif = newDif; }

    // --- Light and weather
    /// The average temperature of the current season, in degrees.
    float seasonAverageTemp() const;
    /// The rain, or the wind, of the weather is showing now.
    bool rainOn() const;
    bool windOn() const;
    /// True while the local player is inside a building.
    static bool IsLocalPlayerInside();
    /// The storm's thunder and a lightning strike at a ground position.
    static void thunderSound();
    static void thunderStrike(vec2 thunderPos);
    /// Applies the shared weather of today (and the forecast) to the scene again.
    static void reapplyWeather();
    /// Tints the sky for the time of day.
    static void setDayTint();
    /// The sun's angles for the start of a new day.
    void setDegreesNewDay();

    // --- Away from the island (RealWorldTimeLightLevels.cpp)
    /// Where the shared game is, as the map's markers ask it.
    WorldArea GetCurrentMapArea() const;
    /// Refreshes the rain effect; for scene events.
    void onRain(bool rain);
    /// The midnight routine is running on this peer.
    bool lateRoutineRunning() const { return undergroundLateRoutine.running(); }
    /// Real seconds between the host's midnight hurts, and the height above which players are outdoors.
    static constexpr float kMidnightHurtSeconds = 1.8f;
    static constexpr float kOutdoorsAbove = -5;

    /// Host to every peer: the mine rumbles.
    CallToAll<> FM_REMOTE(RPCMinesRumble, &RealWorldTimeLight::onMinesRumble);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onStartServer() override;
    void onStartClient() override;

private:
    void onTimeChange(const std::int32_t& oldHour, const std::int32_t& newHour);
    void onMineLevelChange(const std::int32_t& oldLevel, const std::int32_t& newLevel);
    void onUnderGround(const bool& old, const bool& newUnderground);
    void OnMoveBetweenIsland(const bool& oldValue, const bool& newValue);
    void onMinesRumble();

    Routine undergroundTimerRoutine();
    Routine playSoundAndShakeScreen();
    RoutineHandle undergroundLateRoutine;

    Routine runClock();
    Routine clientRunClock();
    Routine newDayRoutine();
    Routine newDayClientRoutine();
    /// Raises taskChecker on the minutes the residents look at their tasks.
    void checkTasks();
    void restartLocalClock();

    RoutineHandle clockRoutine;
    RoutineHandle clientSecondsCount;
};

/// The festive mode: on while the device's calendar is in December, decided once when the scene starts.
/// It also scrolls the texture of moving light strips, which run in every month.
class RealWorldEventChecker : public Behaviour {
public:
    enum class TimedEvent { None = 0, Chrissy = 1 };
    static RealWorldEventChecker* check;

    /// The texture names of the festive strings and of the moving strips, offset as they animate.
    std::string chrissyLightsMat = "festiveLights", movingLightsMat = "movingLights";
    FIELDS(chrissyLightsMat, movingLightsMat)

    TimedEvent currentEvent = TimedEvent::None;
    /// The current texture offsets of the two animations.
    vec2 chrissyOffset{0, 0}, movingOffset{0, 0};

    void setCurrentEvent();
    TimedEvent getCurrentEvent() const { return currentEvent; }
    void startMovingLights();
    bool movingLightsRunning() const { return movingLightRoutine.running(); }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    Routine chrissyLights();
    Routine movingLights();
    RoutineHandle chrissyRoutine, movingLightRoutine;
};

} // namespace fm
