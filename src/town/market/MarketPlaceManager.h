#pragma once
// MarketPlaceManager: the town's market place, where visiting residents keep a stall for the day and
// one visitor is drawn each morning. The residents' side asks it for today's visitor on start-up and
// whether the trapper has been heard arriving.
namespace fm {

class MarketPlaceManager {
public:
    /// The trapper's whistle has been played since the market last cleared it.
    static inline bool trapperHasSpawned = false;
    /// The last random visitor, who is not drawn again the next time; saved with the town.
    static inline int lastVisitor = 0;
    /// Host start-up: today's visitor (chosen before a reload) is back at its stall.
    static void getNpcOnLoad();
    /// Host, in the day change: today's stall and visitor are placed.
    static void placeMarketStallAndSpawnNPC();
};

} // namespace fm
