#pragma once
// What the weather and lamp scenarios share: the shipped game started from its title on a new island,
// the player a little inland, and the clock, the weather and the season set by hand.
#include "support/Game.h"
#include "time/weather/WeatherManager.h"

#include <memory>

namespace fm::test {

struct HostedIsland {
    HostedIsland();
    ~HostedIsland();
    /// Sets the clock and lets the light follow.
    void at(int hour, int minute);
    /// Makes every slot of today this weather and applies it, then lets the blends finish.
    void weather(WeatherData w);
    void season(int month);
    std::unique_ptr<Game> game;
    bool ok = false;
};

} // namespace fm::test
