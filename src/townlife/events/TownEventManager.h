#pragma once
// TownEventManager: the town's festivals. A small authored table fixes each festival to a day of a month:
// Island Day ends in fireworks, Sky Fest fills the afternoon sky with paper lanterns and ends with an
// aurora. Every morning (and whenever the host tells a guest the date) each peer sets the date up: the
// band stand is dressed, the guide hosts the day at the band stand with conversations that follow the
// hour, the residents gather there, and the day runs as a routine: the morning banner, a free gift for
// each player until 14:59, the afternoon, and the evening show. Festivals happen only once the band
// stand is built. A second set-up of the date already running (a player joining) leaves the day and its
// gift as they are. Nothing here is saved: the date decides everything again after a load.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/SyncVar.h"
#include "residents/schedule/Locations.h"

#include <functional>
#include <string>
#include <vector>

namespace fm {

class PaperLantern;

class TownEventManager : public NetworkBehaviour {
public:
    enum class TownEventType { None = 0, IslandDay = 1, SkyFest = 2 };

    /// One festival of the table.
    struct TownEvent {
        /// The calendar day of the month, 1 to 28 (day + 7 x week - 7), and the month, 1 to 4.
        int eventDay = 1;
        int eventMonth = 1;
        /// May hold "<IslandName>".
        std::string eventName;
        /// The calendar's mark for the festival (an icon of the interface's sheet).
        int eventSprite = -1;
        /// The band stand's tile status on the day: which festive look it wears.
        int bandStandStatusOnDay = 0;
        TownEventType myEventType = TownEventType::None;
        FIELDS(eventDay, eventMonth, eventName, eventSprite, bandStandStatusOnDay, myEventType)

        bool isEventToday() const;
        bool isEventDay(int checkDay, int checkWeek, int checkMonth) const;
        /// For the calendar: the band stand stands, and that day of the current month is this one's.
        bool isEventDay(int checkCalendarDay) const;
        std::string getEventName() const;
    };

    static TownEventManager* manage;
    /// The guide hosts the festivals.
    static constexpr int kHostResident = 6;

    std::vector<TownEvent> townEvents;
    /// The guide's keeper conversations: ordinary days, then each festival through its day.
    std::string defaultZazavuKeeperConvo;
    std::string islandDay_MorningConvo, islandDay_GetSnagConvo, islandDay_SnagWontFitConvo, islandDay_NoonConvo,
        islandDay_AfterNoonConvo, islandDay_EveningConvo;
    std::string skyFest_MorningConvo, skyFest_GetKiteConvo, skyFest_KiteWontFitConvo, skyFest_NoonConvo,
        skyFest_AfterNoonConvo, skyFest_EveningConvo;
    /// The band stand's tile object, the two gifts (item keys), the chime of the morning banner.
    std::string bandStand = "bandStand";
    std::string snagItem, kiteKitItem;
    std::string specialEventChime;
    /// The templates of the fireworks show and of one paper lantern, and the aurora's.
    std::string fireworks, PaperLanternGo, Aurora;
    /// How far around a player a new lantern may appear, in x and in z.
    float lanternSpread = 100;
    /// How high over the sea a new lantern appears.
    float lanternStartHeight = 45;
    FIELDS(townEvents, defaultZazavuKeeperConvo, islandDay_MorningConvo, islandDay_GetSnagConvo,
           islandDay_SnagWontFitConvo, islandDay_NoonConvo, islandDay_AfterNoonConvo, islandDay_EveningConvo,
           skyFest_MorningConvo, skyFest_GetKiteConvo, skyFest_KiteWontFitConvo, skyFest_NoonConvo,
           skyFest_AfterNoonConvo, skyFest_EveningConvo, bandStand, snagItem, kiteKitItem, specialEventChime, fireworks,
           PaperLanternGo, Aurora, lanternSpread, lanternStartHeight)

    /// Whether the band stand stands; only the host works it out.
    SyncVar<bool> eventPossible{this, false};

    Locations specialEventLocation = Locations::Wonder;
    /// Host: the lantern routine keeps lanterns in the sky.
    bool laternsActive = false;
    /// The festival's show (fireworks or aurora) on this peer.
    Ref<Object> eventSpecialEffect;
    /// Host: today's lanterns.
    std::vector<Ref<PaperLantern>> allLanterns;
    /// On this peer the festival's free gift can still be collected from the guide.
    static inline bool snagAvaliable = false;

    // --- Date queries (safe before the manager exists: no festival then).
    static TownEventType townEventOn();
    static bool CheckEventPossible();
    static const TownEvent* checkEventDay(int day, int week, int month);
    /// The festival on a calendar day of the current month, for the calendar.
    static const TownEvent* checkEventForToday(int day);
    static bool isEventToday(int checkType);
    static std::string getEventName(const TownEvent* event) { return event ? event->getEventName() : std::string(); }
    /// The general store's anniversary week: from the second year, the first week of spring.
    static bool IsJohnsAnniversary();
    static bool IsJohnsAnniversary(int calendarDay);
    /// "1st", "22nd", "113th"; below 1 the number alone.
    static std::string AddOrdinal(int num);
    /// Item ids of the two gifts, -1 when unknown.
    static int snag();
    static int kiteKit();

    /// Sets today's date up on this peer (the world's date).
    static void setUpTownEventForDate();
    void checkForTownEventAndSetUp(int day, int week, int month);
    /// Host: gives the band stand's tile its status on every peer.
    void setBandStandStatus(int tileStatus);
    /// The band stand's tile on the host's map, or (-1, -1).
    ivec2 findBandStandTile() const;

    /// Host: where a new lantern appears: around a random player, upwind, 45 up.
    vec3 GetRandomLanternLocation() const;
    /// Scatters ground lanterns over the inland: about one tile in a hundred that is empty or grass.
    /// Writes the grid in place and tells nobody; no festival calls it (the flying lanterns are the show).
    static void PlaceLanterns();

    void onCreate() override;
    void onDestroy() override;
    void onStartServer() override;

private:
    /// The day of a festival (Island Day or Sky Fest), step by step through its hours.
    Routine festivalDay(TownEventType type);
    Routine HandleSkyFestLanterns();
    Routine auroraFade();
    bool isOn(TownEventType type) const { return townEventOn_ == type; }
    static bool hostOrAloneHere();
    void setGuideConvo(const std::string& convo) const;
    void setGuideWork(Locations where) const;
    void startShow(const std::string& templateName);
    void endShow();
    int arrivalHour_ = 0;
    /// The date set up last, so that a second set-up of it leaves the running day alone.
    int setUpDay_ = 0, setUpWeek_ = 0, setUpMonth_ = 0, setUpYear_ = 0;
    TownEventType townEventOn_ = TownEventType::None;
    Ref<Object> auroraObject_;
};

} // namespace fm
