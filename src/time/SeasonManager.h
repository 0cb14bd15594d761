#pragma once
// SeasonManager: the season's hold on the island's living things. The world's night pass asks it which
// mushroom comes up on a ground type in autumn; the seasonal looks and the midday clean-up of mushrooms
// join it with the seasons.
#include <cstdint>

namespace fm {

class SeasonManager {
public:
    /// The tile object id of the mushroom that grows on a ground type, with no random draw; -1 where
    /// none grows (sand, desert, or no ground).
    static std::int32_t GetRandomMushroomId(int tileType);
    /// Applies the looks of the current month and sets the season's extra daylight hours.
    static void checkSeasonAndChangeMaterials();
};

} // namespace fm
