#include "town/market/MarketPlaceManager.h"

#include "engine/core/Fault.h"

namespace fm {

void MarketPlaceManager::getNpcOnLoad() { notBuiltYet("bring back today's market visitor on start-up"); }

void MarketPlaceManager::placeMarketStallAndSpawnNPC() { notBuiltYet("place the day's market stall and its visitor"); }

} // namespace fm
