#include "time/SeasonManager.h"

#include "engine/core/Fault.h"
#include "world/objects/ObjectTables.h"

namespace fm {

// Each grassland grows its own cap: meadow caps on bush land, jungle caps in the tropics, inkcaps in the
// mangrove mud, frost caps under the pines, and sun caps everywhere else that is not sand or desert.
std::int32_t SeasonManager::GetRandomMushroomId(int tileType) {
    switch (tileType) {
    case 1:
    case 23:
        return ObjectTables::objectId("capMushroom");
    case 4:
    case 25:
        return ObjectTables::objectId("jungleMushroom");
    case 14:
        return ObjectTables::objectId("inkcapMushroom");
    case 15:
    case 24:
        return ObjectTables::objectId("frostMushroom");
    case 3:
    case 5:
        return -1;
    default:
        return tileType < 0 ? -1 : ObjectTables::objectId("sunMushroom");
    }
}

void SeasonManager::checkSeasonAndChangeMaterials() { notBuiltYet("apply the looks of the current season"); }

} // namespace fm
