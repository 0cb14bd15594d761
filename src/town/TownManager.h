#pragma once
// TownManager: the town as a whole, one per peer (`manage`). It keeps the town's rating (five beauty
// totals fed by every placed or removed object and path tile, turned on demand into six award
// percentages and a star value), the bookkeeping of the town's debt (the debt itself is the shared
// `townDebt` of the world-sharing object) with the residents' daily share, the first-day flags
// (arrival, journal, map, base tent), the recycling box's daily item, the interiors the host has set
// up, and where the local player last stood, slept and went inside, which it saves with the world.
// Spread over TownManager.cpp (set-up, floors, interiors), TownManagerRating.cpp, TownManagerDebt.cpp,
// TownManagerArrival.cpp (first day), TownManagerRecycling.cpp and TownManagerSave.cpp.
//
// The static operations answer safely without a manager (no town: nothing unlocked, no beauty kept).
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class NPCBuildingDoors;

class TownManager : public Behaviour {
public:
    static TownManager* manage;

    /// The kinds of beauty the town's rating adds up, each kept apart.
    enum TownBeautyType : int { None = 0, Path = 1, Fence = 2, Flowers = 3, Farms = 4, Decorations = 5 };
    /// The tabs the town window opens on.
    enum windowType : int { Awards = 0, Deeds = 1, Move = 2 };
    static constexpr int kBeautyTypes = 6;

    // --- Authored
    /// The player's house stages in upgrade order, by item key; index 0 is the tent.
    std::vector<std::string> playerHouseStages;
    /// The base tent's deed item, by key: its placeable identifies the base tent.
    std::string baseTentItem;
    /// Spoken through the sign speaker when a donation clears the debt.
    std::string debtCompleteConvo;
    /// The town window, its awards panel and deeds panel, its close button, the star value label and
    /// the star widgets (each a HeartContainer covering 20 points).
    Ref<Object> townManagerWindow, awardWindow, deedsPanel, closeButton, titleText;
    Ref<Object> starValueText;
    std::vector<Ref<Object>> stars;
    /// The six award rows (beauty, amenities, economy, happiness, museum, licences): children
    /// "Percent" (text), "Icon" (image), "Sparkles" and "Ribbon".
    std::vector<Ref<Object>> awardRows;
    FIELDS(playerHouseStages, baseTentItem, debtCompleteConvo, townManagerWindow, awardWindow, deedsPanel, closeButton,
           starValueText, stars, awardRows, titleText)

    // --- State
    /// Tile of the recycling box; (-1, -1) until the box reports it.
    std::array<int, 2> recyclingBoxPos{-1, -1};
    /// Tile of the arrival dock, written by the island generator.
    std::array<int, 2> startingDockPosition{0, 0};
    /// Host: buildings whose interior has been set up already.
    std::vector<std::array<int, 2>> buildingsRequested;
    /// Tile object ids of the seats and of the crops that need tilled soil, for the residents' idling.
    std::vector<int> allCropsTypes, allTownSeats;
    bool baseTentFirstPlace = false;
    /// Read by the market place; nothing in the game changes it.
    int daysInTent = 0;
    /// Tile of the house the local player last slept in; (-1, -1) for none.
    std::array<int, 2> sleepInsideHouse{-1, -1};
    float savedRot = 0;
    /// Building tile the local player last walked into; (-1, -1) for none.
    std::array<int, 2> savedInside{-1, -1};
    vec3 lastSleptPosition{0, 0, 0}, lastSavedPosition{0, 0, 0};
    bool townManagerOpen = false;
    /// Recycling candidates, filled once on first use.
    std::vector<int> itemsCanSpawnInBin;
    std::array<float, kBeautyTypes> beautyLevels{};
    float townBeautyLevel = 0, townAmenitiesLevel = 0, townHappynessLevel = 0, townEconomyLevel = 0;
    std::int64_t moneySpentInTownTotal = 0;
    float npcsThatCanMoveIn = 0;
    int npcsThatHaveMovedIn = 0;
    float museumAwardAmount = 0, licenceAwardAmount = 0;
    /// The star value of the last rating (0..100, and above with a booming economy).
    int starValue = 0;

    // --- Rating
    /// Adds to the town's beauty of one kind; a kind never falls below nothing.
    static void addTownBeauty(float amount, int type);
    /// Works out the awards and the star value anew.
    int calculateTownScore();
    float calculateMuseumAward() const;
    float calculateLicenceAward() const;
    /// The happiness award: the mean friendship of the residents who may move in (0 with none).
    float happinessPercent() const;

    // --- Window
    void openTownManager(int typeToOpen);
    void closeTownManager();
    /// One award row shows its percentage: a full award gets its ribbon and sparkles.
    static void fillAwardPercent(Object& row, float percentage);
    static bool isOpen() { return manage && manage->townManagerOpen; }

    // --- Debt
    /// The debt falls by the amount, never below nothing. Host.
    static void payTownDebt(int amountToPay);
    /// The residents who live in town each pay a share of the debt. Every peer; the host's counts.
    void townMembersDonate();
    /// The debt of the town as this peer knows it.
    static int townDebt();
    /// Every peer: tells the chat that a player paid toward the debt.
    static void noticeTownDebtPayment(int payment, std::uint32_t payedBy);

    // --- The player's house (TownManagerHouse.cpp)
    /// The stage of the player's house among `playerHouseStages` (0 the tent); -1 with no house.
    int getCurrentHouseStage() const;
    /// The price of the next stage (the next stage item's value); 0 at the last stage or with no house.
    int getNextHouseCost();
    /// The tile object of a stage (its item's placeable), -1 outside the list.
    int houseStageObjectId(int stage) const;
    /// The upgrade of the player's house is paid (status 1) and is built overnight.
    bool checkIfHouseIsBeingUpgraded() const;
    /// The player's house is the building being moved.
    bool checkIfHouseIsBeingMoved() const;
    /// Takes the next stage's price as town spending and marks the house for its overnight upgrade.
    void payForUpgradeAndSetBuildForTomorrow();
    /// The stage `getNextHouseCost` last read.
    int currentHouseVersion = -1;

    // --- Interiors already set up (host)
    bool checkIfBuildingInteriorHasBeenRequested(int xPos, int yPos) const;
    void addBuildingAlreadyRequested(int xPos, int yPos);
    void removeBuildingAlreadyRequestedOnUpgrade(int xPos, int yPos);

    // --- First day
    /// The journal has been handed to the local player and the clock started.
    static bool journalUnlocked();
    /// The map has been handed to the local player: until then the mini-map stays hidden.
    static bool mapUnlocked();
    /// The island has not yet had its first arrival: set when a new island is made, cleared once the
    /// airship has landed and the guide has met the newcomer. Host-side state; clients follow the
    /// world-sharing object's copy.
    static bool firstConnect;
    /// A new island was just made: its first arrival is still to come, journal and map not yet handed over.
    static void startNewIsland();
    /// An island was loaded or joined: its arrival is over, journal and map are the player's.
    static void islandAlreadyArrived();
    /// Clears `firstConnect` on the host and tells every peer.
    static void finishFirstConnect();
    /// True until the town's first arrival has run; a joining player waits for it.
    static bool firstConnectPending();
    /// Opens the journal and the map to a player who joins a town.
    static void unlockJournalAndMap();
    /// The town's map opens to the local player.
    static void unlockMap();
    /// The journal opens and the clock starts running.
    static void unlockJournalAndStartTime();
    /// Host start-up: the town's first-connection check.
    static void checkIfFirstConnect();
    void checkIfBaseTentFirstPlace();
    /// Nobody may sleep in a building that is about to move.
    bool checkIfInMovingBuildingForSleep() const;

    /// Where the local player last saved and last slept; zero when never.
    static vec3 lastSavedPos();
    static vec3 lastSleptPos();
    /// Adds to the town's record of money spent (moneySpentInTownTotal).
    static void addMoneySpentInTown(std::int64_t amount);

    // --- Recycling (host)
    /// Host, in the day change: the recycling box is emptied on weekday 4, else gets one item.
    static void placeRecyclingBox();
    void randomiseRecyclingBox();
    void fillListPossibleList();
    /// Host: a finished building came up at (x, y). The town's first, the base tent, gets the
    /// recycling box, the bulletin board and the mailbox on free tiles beside it; the box's tile, or (-1, -1).
    static ivec2 buildingStood(int buildingId, int x, int y);

    // --- Floors
    /// A building's floor is registered for a work place (a resident timetable location number).
    static bool hasShopFloor(int location);
    /// The interior floor registered for each plan location; empty where none is.
    static std::array<Ref<NPCBuildingDoors>, 28> allShopFloors;
    /// The floor registered for a location; null for none or a number outside the table.
    static NPCBuildingDoors* shopFloor(int location);

    /// Back to a new world's town (a new game, or before a load).
    void resetTown();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void wireWindow();
    /// The key of the tile object the base tent's deed places.
    std::string baseTentPlaceable() const;
    Routine baseTentRoutine();
};

} // namespace fm
