// The meteor of a meteor-shower night. Every peer shows the shooting stars; the host also picks an
// hour of the night and, when it strikes, sends one meteor down onto the island.
#include <algorithm>

#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherEffects.h"
#include "time/weather/WeatherManager.h"

namespace fm {

namespace {
/// The last hour before the night is past midnight and the shower has had its chance.
constexpr int kEveningFrom = 17, kLatestHour = 23;
constexpr double kCheckEvery = 2;
} // namespace

int MeteorShower::drawDropHour(int sunsetHour) {
    int hour = sunsetHour + Random::range(1, 6);
    // A late sunset can draw past the day's end: draw again (a sunset that late has no hour left at all).
    for (int tries = 0; hour > kLatestHour && sunsetHour + 1 <= kLatestHour && tries < 1000; ++tries)
        hour = sunsetHour + Random::range(1, 6);
    return std::min(hour, kLatestHour);
}

Routine MeteorShower::dropRoutine() {
    if (dropingMeteor || !NetworkMapSharer::Instance || !Network::isHost()) co_return;
    dropingMeteor = true;
    const int dropHour = drawDropHour(weatherclock::sunset());
    while (true) {
        co_await seconds(kCheckEvery);
        const int hour = weatherclock::hour();
        if (hour <= kEveningFrom) break;
        if (hour != dropHour) continue;
        if (!weatherclock::underground() && NetworkMapSharer::Instance) NetworkMapSharer::Instance->SpawnMeteor();
        break;
    }
    dropingMeteor = false;
}

} // namespace fm
