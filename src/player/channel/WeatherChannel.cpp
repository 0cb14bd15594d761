// Requests that change the island's weather: the rain maker books rain for tomorrow on the host; the cup
// of sunshine clears today on every peer.
#include "player/CharMovement.h"
#include "time/weather/WeatherManager.h"

namespace fm {

void CharMovement::hostRainMaker() {
    // Tomorrow's entries change in place on the host; peers see them when the day change moves them on.
    if (WeatherManager* weather = WeatherManager::Instance) weather->RpcMakeItRainTomorrow();
}

void CharMovement::hostCupOfSunshine() {
    if (WeatherManager* weather = WeatherManager::Instance) weather->makeItSunnyTodayForEveryone();
}

} // namespace fm
