#pragma once
// TownManager: the town's rating, debt, deeds and what the town has unlocked.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

#include <array>

#include <cstdint>

namespace fm {

class NPCBuildingDoors;

class TownManager {
public:
    /// The kinds of beauty the town's rating adds up, each kept apart.
    enum TownBeautyType : int { None = 0, Path = 1, Fence = 2, Flowers = 3, Farms = 4, Decorations = 5 };
    /// Adds to the town's beauty of one kind; a kind never falls below nothing.
    static void addTownBeauty(float amount, int type);
    static bool journalUnlocked();
    /// The map has been handed to the local player: until then the mini-map stays hidden.
    static bool mapUnlocked();
    /// True until the town's first arrival has run; a joining player waits for it.
    static bool firstConnectPending();
    /// Opens the journal and the map to a player who joins a town.
    static void unlockJournalAndMap();
    /// The town's map opens to the local player.
    static void unlockMap();
    /// The journal opens and the clock starts running.
    static void unlockJournalAndStartTime();
    /// Where the local player last saved and last slept; zero when never.
    static vec3 lastSavedPos();
    static vec3 lastSleptPos();
    /// Adds to the town's record of money spent (moneySpentInTownTotal).
    static void addMoneySpentInTown(std::int64_t amount);
    /// A building's floor is registered for a work place (a resident timetable location number).
    static bool hasShopFloor(int location);
    /// Host start-up: the town's first-connection check (the base tent brings the guide).
    static void checkIfFirstConnect();
    /// Host, in the day change: the recycling box is drawn anew.
    static void placeRecyclingBox();
    /// The interior floor registered for each plan location; empty where none is.
    static std::array<Ref<NPCBuildingDoors>, 28> allShopFloors;
    /// The floor registered for a location; null for none or a number outside the table.
    static NPCBuildingDoors* shopFloor(int location);
};

} // namespace fm
