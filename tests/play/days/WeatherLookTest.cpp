// One place on the island through the day, the seasons and the weather, in the shipped scene: the sky
// and light follow the clock, the seasons recolour the greens, and rain, storm, fog and heat each set
// the scene apart. The scenario keeps a screenshot of each for people to look at.
#include "WeatherStage.h"

#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/SyncList.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/title/TitleIslandWait.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/IslandSpots.h"
#include "time/RealWorldTimeLight.h"
#include "time/SeasonManager.h"
#include "time/light/SkyLighting.h"
#include "time/weather/RainbowView.h"
#include "time/weather/WeatherManager.h"
#include "ui/buttons/InvButton.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(WeatherLook, OnePlaceThroughTheDayTheSeasonsAndTheWeather) {
    FaultWatch faults;
    HostedIsland island;
    ASSERT_TRUE(island.ok);
    Environment& env = Environment::current();
    island.weather(WeatherData{});

    // Dawn, noon, dusk and night in each season: the light follows the hour, the sun sets at the
    // season's own hour, and the greens and the ground change with the season.
    struct Moment {
        const char* name;
        int hour, minute;
    };
    const char* seasons[] = {"summer", "autumn", "winter", "spring"};
    const int sunsets[] = {20, 18, 17, 19};
    for (int month = 1; month <= 4; ++month) {
        island.season(month);
        const int sunset = RealWorldTimeLight::time->getSunSetTime();
        EXPECT_EQ(sunset, sunsets[month - 1]) << seasons[month - 1];
        const Moment day[] = {{"dawn", 6, 30}, {"noon", 12, 0}, {"dusk", sunset, 8}, {"night", 23, 0}};
        float ambient[4];
        for (int i = 0; i < 4; ++i) {
            island.at(day[i].hour, day[i].minute);
            ambient[i] = env.ambientIntensity;
            island.game->screenshot(std::string("weather_") + seasons[month - 1] + "_" + day[i].name);
        }
        EXPECT_GT(ambient[1], ambient[0]) << seasons[month - 1] << ": noon is brighter than dawn";
        EXPECT_GT(ambient[2], ambient[3]) << seasons[month - 1] << ": dusk is brighter than the night";
        EXPECT_GT(env.starAlpha, 0.9f) << "stars shine at night";
        EXPECT_TRUE(SkyLighting::sky->isNightTime);
    }
    island.season(1);

    // The weather at 10:00 in summer.
    island.at(10, 0);
    WeatherData rain;
    rain.isRainy = rain.isOvercast = true;
    rain.windDirection = {1, 0};
    island.weather(rain);
    EXPECT_TRUE(WeatherManager::Instance->IsRaining());
    EXPECT_NEAR(SkyLighting::sky->sunsDesiredDayTimeIntensity, 0.5f, 1e-4f) << "rain dims the sun";
    island.game->screenshot("weather_rain");

    WeatherData storm = rain;
    storm.isStormy = storm.isWindy = true;
    island.weather(storm);
    EXPECT_TRUE(WeatherManager::Instance->windMgr.IsActive());
    island.game->screenshot("weather_storm");
    RealWorldTimeLight::thunderSound();
    island.game->step(20);
    island.game->screenshot("weather_storm_flash");

    WeatherData fog;
    fog.isFoggy = fog.isOvercast = true;
    fog.windDirection = {0, 1};
    island.weather(fog);
    EXPECT_FALSE(WeatherManager::Instance->IsRaining());
    island.game->screenshot("weather_fog");

    WeatherData heat;
    heat.isHeatWave = true;
    heat.windDirection = {-1, 1};
    island.weather(heat);
    EXPECT_GT(env.colourTemperature, 0.5f) << "the heat warms the picture";
    EXPECT_NEAR(SkyLighting::sky->sunsDesiredDayTimeIntensity, 1.0f, 1e-4f);
    island.game->screenshot("weather_heat");

    // A rainbow after the rain, out where the camera looks.
    island.weather(WeatherData{});
    const vec3 look = Camera::main()->object().forward();
    Rainbow& rainbow = WeatherManager::Instance->rainbow;
    rainbow.yaw = std::atan2(look.x, look.z) / math::kDeg2Rad;
    rainbow.switchOn();
    rainbow.alpha = 0.45f;
    island.game->step(2);
    EXPECT_NEAR(Scene::current().findObjectOfType<RainbowView>()->shownAlpha(), 0.45f, 1e-4f);
    island.game->screenshot("weather_rainbow");
    rainbow.switchOff();
    island.game->step(1);
    EXPECT_EQ(Scene::current().findObjectOfType<RainbowView>()->shownAlpha(), 0);
}

} // namespace
} // namespace fm::test
