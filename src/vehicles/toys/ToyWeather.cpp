#include "vehicles/toys/ToyWeather.h"

namespace fm::toys {

bool windBlows() {
    // The wind effect of the weather joins here once the island has weather.
    return false;
}

} // namespace fm::toys
