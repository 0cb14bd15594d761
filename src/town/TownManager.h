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
