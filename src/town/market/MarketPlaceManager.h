#pragma once
// MarketPlaceManager: the town's market tent, where one visiting resident keeps a stall for the day.
// Each morning the host chooses the visitor, writes it into the market building's tile status (the
// visitor's number plus one, 0 for nobody) so that every peer and the saved map know it, and gives the
// visitor a map agent so that it walks into town. The residents' side asks it for today's visitor on
// start-up and whether the trapper has been heard arriving.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class MarketPlaceManager : public Behaviour {
public:
    static MarketPlaceManager* manage;

    /// The trapper's whistle has been played since the market last cleared it.
    static inline bool trapperHasSpawned = false;
    /// The last random visitor, who is not drawn again the next time; saved with the town.
    static inline int lastVisitor = 0;

    /// The market building's tile; empty while the town has no market.
    std::vector<int> marketPos;
    /// Today's visitor, -1 for nobody. Only the host sets it.
    int currentShopId = -1;
    /// The pool of possible random visitors, rebuilt before each draw.
    std::vector<int> randomVisitorNPCs;
    /// The trapper may come to the island this afternoon.
    bool trapperCanSpawn = false;

    /// Host start-up: today's visitor (chosen before a reload) is back at its stall.
    static void getNpcOnLoad();
    /// Host, in the day change: today's stall and visitor are placed.
    static void placeMarketStallAndSpawnNPC();
    /// The visitor for tomorrow's date (the day change has not moved the date on yet).
    int chooseVisitor();
    /// A random visitor from the pool, never the trapper and not the last one unless nothing else comes up.
    int getANewVisitor();
    void generateAvaliableVisitors();
    void addNPCIfNotMovedIn(int npcId);
    void spawnMarketNPC(int shopId);
    /// Looks for the market building on the changed chunks; true when the town has one.
    bool findMarket();

    // --- Visitors apart from the stall (MarketSpecialVisitors.cpp), host
    /// For a weekday (1..7): whether the trapper may come, the airport's traveller on the first day of
    /// the week, and the festive visitor in December.
    static void checkForSpecialVisitors(int checkDay);
    /// At three in the afternoon: the trapper turns up somewhere wild, if he may come today.
    static void SpawnZov();
    /// Whether the first weather of today (for today's weekday) or of tomorrow (any other) is rain.
    bool CheckIfRainingInMorning(int checkDay);
    /// The trader's boat moors in a chunk of deep open water (drawn around the island's middle), for
    /// every peer, with the trader aboard; nothing when it is moored already or no such chunk is found.
    void spawnJimmysBoat();
    /// Every moored trader's boat leaves.
    static void despawnJimmiesBoat();
    /// A chunk all of whose tiles are water below the sea's surface.
    static bool checkIfChunkCanHaveBoat(int chunkX, int chunkY);
    /// The festive visitor sets up on a wild sandy tile far from everyone, marked on the map; with
    /// no place found, or out of season, the marker goes.
    void placeFestiveVisitor(bool dryMorningInTown);

    bool someoneVisiting() const { return currentShopId >= 0; }
    bool noOneVisiting() const { return currentShopId == -1; }

    void onCreate() override;
    void onDestroy() override;
};

} // namespace fm
