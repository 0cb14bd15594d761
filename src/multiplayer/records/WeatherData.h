#pragma once
// One weather pattern of a day, as the host shares it: seven kinds of weather that may hold at once
// and the wind's direction. The pattern is a class record (presence flag, 16 bytes when present); the
// wind is a value record written as its last eight bytes.
#include "engine/core/Fields.h"

#include <cstdint>

namespace fm {

/// Where the wind blows, as a whole-number step on the ground plane.
struct WindDirection {
    static constexpr bool valueRecord = true;
    std::int32_t x = 0, z = 0;
    FIELDS(x, z)
    bool operator==(const WindDirection&) const = default;
};

struct WeatherData {
    bool isOvercast = false, isRainy = false, isWindy = false, isStormy = false, isFoggy = false, isHeatWave = false,
         isMeteorShower = false;
    WindDirection windDirection;
    FIELDS(isOvercast, isRainy, isWindy, isStormy, isFoggy, isHeatWave, isMeteorShower, windDirection)
    bool operator==(const WeatherData&) const = default;
};

} // namespace fm
