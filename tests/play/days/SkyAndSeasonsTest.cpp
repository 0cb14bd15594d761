// The sky's clouds, the seasons' looks of trees, bushes and grass, and the forecast page, in the
// shipped scene on a new island: clouds drift round the view and are set down again only once spent;
// plants dress for each season alike however often they are shown; the forecast page shows the
// weather the host rolled for today and tomorrow. Each keeps pictures for people to look at.
#include "WeatherStage.h"

#include "engine/net/SyncList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "generation/island/GenerateMap.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "time/SeasonManager.h"
#include "time/SeasonTileObjectVariation.h"
#include "time/light/SkyLighting.h"
#include "time/sky/CloudParticleController.h"
#include "time/weather/WeatherForecastUIBox.h"
#include "ui/book/BookWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

#include <map>

namespace fm::test {
namespace {

float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

TEST(Clouds, DriftRoundTheViewAndAreSetDownAgainOnlyOnceSpent) {
    FaultWatch faults;
    HostedIsland island;
    ASSERT_TRUE(island.ok);
    auto* sky = Scene::current().findObjectOfType<CloudParticleController>();
    ASSERT_TRUE(sky) << "the scene carries the clouds";
    auto& clouds = sky->clouds();
    ASSERT_EQ(static_cast<int>(clouds.size()), sky->cloudCount);
    for (const auto& cloud : clouds) {
        ASSERT_TRUE(cloud.body && cloud.live()) << "every cloud is set out when the sky starts";
        EXPECT_GE(cloud.body->position().y, sky->cloudBase);
        EXPECT_LE(cloud.body->position().y, sky->cloudBase + 100);
    }

    // Over 25 seconds, a reset included, no live cloud jumps: each only drifts at its own speed.
    std::vector<vec3> last;
    for (const auto& cloud : clouds) last.push_back(cloud.body->position());
    for (int frame = 0; frame < 25 * 60; ++frame) {
        island.game->stepUnseen(1);
        for (std::size_t i = 0; i < clouds.size(); ++i) {
            const vec3 now = clouds[i].body->position();
            ASSERT_LE(glm::length(now - last[i]), sky->speedMax / 60 + 1e-3f) << "cloud " << i << " jumped";
            last[i] = now;
        }
    }

    // A spent cloud alone is set down again, 250 to 300 out from the view.
    clouds[0].age = clouds[0].life;
    const vec3 kept = clouds[1].body->position();
    sky->moveSpentClouds();
    EXPECT_TRUE(clouds[0].live());
    const float out = flatDistance(clouds[0].body->position(), sky->object().position());
    EXPECT_GE(out, 250 - 1e-2f);
    EXPECT_LE(out, 300 + 1e-2f);
    EXPECT_EQ(clouds[1].body->position(), kept) << "a live cloud is never moved";
    EXPECT_EQ(CloudParticleController::swellAt(0, 100, 10), 0);
    EXPECT_EQ(CloudParticleController::swellAt(50, 100, 10), 1);
    EXPECT_FLOAT_EQ(CloudParticleController::swellAt(95, 100, 10), 0.5f);

    // One drifting over the player, its shadow falling about them.
    const vec3 player = Scene::current().findObjectOfType<CharMovement>()->object().position();
    const vec3 sun = SkyLighting::sky->theSun->object().forward();
    clouds[2].age = clouds[2].life / 2;
    clouds[2].body->setPosition(player - sun * (45 / std::max(0.2f, -sun.y)));
    island.at(11, 0);
    island.game->screenshot("sky_cloud_shadow");
}

/// The look each seasonal plant in view shows, by tile; how many show their season's.
std::map<long, int> looksInView(int& dressed) {
    std::map<long, int> looks;
    dressed = 0;
    for (auto* v : Scene::current().findObjectsOfType<SeasonTileObjectVariation>()) {
        const auto* view = v->object().get<TileObjectView>();
        if (!view) continue;
        looks[view->xPos * 100000L + view->yPos] = v->shownLook();
        if (v->shownLook() != 0) ++dressed;
        // What shows is the look chosen: its own look alone, or the plain one.
        const auto* plain = v->object().get<MeshRenderer>();
        if (plain) {
            EXPECT_EQ(plain->enabled(), v->shownLook() == 0) << view->xPos << "," << view->yPos;
        }
        for (int i = 1; i < 4; ++i)
            if (v->showInSeasons[static_cast<std::size_t>(i)]) {
                EXPECT_EQ(v->showInSeasons[static_cast<std::size_t>(i)]->activeSelf(), v->shownLook() == i);
            }
    }
    return looks;
}

/// Every shown chunk's grass wears the month's own colour, painted into the ground itself (the tint of
/// greens stays off it), and none is left in another season's.
bool groundWearsTheSeason(int month, vec4 summer) {
    const vec4 own = Chunk::groundColour(1);
    int worn = 0;
    for (Chunk* chunk : ChunkLoader::instance()->chunksInUse()) {
        const auto* ground = chunk->object().get<MeshRenderer>();
        if (!chunk->object().activeSelf() || !ground || !ground->mesh) continue;
        if (ground->sharedMaterials.front()->getFloat("_SeasonHold", 1) != 0) return false;
        for (const vec4& c : ground->mesh->colours) {
            worn += c == own;
            if (month != 1 && c == summer) return false;
        }
    }
    return worn > 0 && (month == 1 || own != summer);
}

TEST(SeasonLooks, PlantsDressForEachSeasonAlikeHoweverOftenTheyAreShown) {
    // The draw: autumn's 18 extra points turn a 60 into its look, winter's plain 50 does not.
    const struct {
        int season;
        float draw;
        int extra, look;
    } rules[] = {{1, 60, 18, 1}, {2, 60, 0, 0}, {2, 49.9f, 0, 2}, {3, 0, 0, 3}, {0, 10, 0, 0}, {1, 68, 18, 0}};
    for (const auto& r : rules)
        EXPECT_EQ(SeasonTileObjectVariation::lookFor(r.season, r.draw, 50, r.extra), r.look)
            << r.season << " " << r.draw;

    FaultWatch faults;
    HostedIsland island;
    ASSERT_TRUE(island.ok);
    const char* names[] = {"summer", "autumn", "winter", "spring"};
    int counts[4] = {};
    std::map<long, int> autumn;
    vec4 summerGrass{0};
    for (int month = 1; month <= 4; ++month) {
        island.season(month);
        island.at(12, 30);
        const auto looks = looksInView(counts[month - 1]);
        ASSERT_GT(looks.size(), 20u) << "plants with seasonal looks stand round the player";
        if (month == 2) autumn = looks;
        if (month == 1) summerGrass = Chunk::groundColour(1);
        EXPECT_TRUE(groundWearsTheSeason(month, summerGrass)) << names[month - 1];
        island.game->screenshot(std::string("season_looks_") + names[month - 1]);
    }
    EXPECT_EQ(counts[0], 0) << "summer is the plain look";
    const int shown = static_cast<int>(autumn.size());
    EXPECT_GT(counts[1], shown * 45 / 100) << "about two in three dress for autumn";
    EXPECT_LT(counts[1], shown * 90 / 100);
    EXPECT_GT(counts[2], 0);
    EXPECT_GT(counts[3], 0);

    // Back in autumn, a new day (the season applied again) and a fresh showing of every chunk keep
    // each plant's look.
    island.season(2);
    SeasonManager::manage->checkSeasonAndChangeMaterials();
    const ivec2 at = WorldManager::tileOf(Scene::current().findObjectOfType<CharMovement>()->object().position());
    WorldManager::instance()->refreshAllChunksInUse(at.x, at.y);
    island.game->stepUnseen(10);
    int again = 0;
    const auto looks = looksInView(again);
    for (const auto& [tile, look] : looks)
        if (autumn.count(tile)) {
            EXPECT_EQ(look, autumn[tile]) << "tile " << tile;
        }

    // The night's regrowth follows the season too.
    const GenerateMap& generator = *GenerateMap::instance();
    EXPECT_EQ(generator.bushLandGrowBack.key, "bushlandAutumn");
    island.season(3);
    EXPECT_EQ(generator.coldLandGrowBack.key, "coldWinter");
    island.season(1);
    EXPECT_EQ(generator.tropicalGrowBack.key, "tropicalSummer");
}

WeatherData pattern(bool overcast, bool rainy, bool windy, bool stormy, bool foggy, bool heat, bool meteor) {
    WeatherData w;
    w.isOvercast = overcast;
    w.isRainy = rainy;
    w.isWindy = windy;
    w.isStormy = stormy;
    w.isFoggy = foggy;
    w.isHeatWave = heat;
    w.isMeteorShower = meteor;
    return w;
}

TEST(ForecastPage, ShowsTodayAndTomorrowAsTheHostRolledThem) {
    FaultWatch faults;
    HostedIsland island;
    ASSERT_TRUE(island.ok);
    auto& today = *WeatherManager::todaysWeather();
    auto& tomorrow = *WeatherManager::tomorrowsWeather();
    today.clear();
    tomorrow.clear();
    for (const WeatherData& w :
         {pattern(false, false, false, false, false, false, false),
          pattern(true, true, true, false, false, false, false), pattern(true, true, true, true, false, false, false)})
        today.add(w);
    for (const WeatherData& w : {pattern(false, false, false, false, false, true, false),
                                 pattern(true, false, false, false, true, false, false),
                                 pattern(false, false, true, false, false, false, true)})
        tomorrow.add(w);
    island.game->stepUnseen(5);

    BookWindow& book = *BookWindow::book;
    book.OpenWeatherForecast();
    island.game->step(3);
    ASSERT_TRUE(book.weatherForcast->activeInHierarchy());
    std::map<WeatherForecastUIBox::ForecastDay, WeatherForecastUIBox*> boxes;
    for (auto* box : Scene::current().findObjectsOfType<WeatherForecastUIBox>()) boxes[box->showingForcast] = box;
    ASSERT_EQ(boxes.size(), 2u) << "a box for today and one for tomorrow";
    const auto pictures = [](const WeatherForecastUIBox& box) {
        std::string out;
        for (std::size_t i = 0; i < 3; ++i)
            out += box.timeOfDay[i]->picture + "+" + box.timeOfDayWind[i]->picture + " ";
        return out;
    };
    const WeatherForecastUIBox& t = *boxes[WeatherForecastUIBox::ForecastDay::Today];
    EXPECT_EQ(pictures(t), "ui/forecast/sunny.svg+ui/forecast/calm.svg ui/forecast/rain.svg+ui/forecast/windy.svg "
                           "ui/forecast/storm.svg+ui/forecast/windy.svg ");
    EXPECT_EQ(pictures(*boxes[WeatherForecastUIBox::ForecastDay::Tomorrow]),
              "ui/forecast/heat.svg+ui/forecast/calm.svg ui/forecast/fog.svg+ui/forecast/calm.svg "
              "ui/forecast/meteor.svg+ui/forecast/windy.svg ");
    EXPECT_EQ(book.forecastText->text, "Fine, light wind, a heat wave   \u00b7   Foggy, light wind   \u00b7   Fine, "
                                       "strong wind, shooting stars");
    island.game->screenshot("forecast_page");

    // The sky's picture under cloud and under a clear sky.
    const struct {
        WeatherData w;
        const std::string& sprite;
    } skies[] = {{pattern(true, true, false, true, true, true, true), t.stormingSprite},
                 {pattern(true, false, false, false, true, true, false), t.foggySprite},
                 {pattern(true, false, false, false, false, true, true), t.overcastSprite},
                 {pattern(false, false, false, false, true, true, true), t.heatWaveSprite},
                 {pattern(false, false, false, false, true, false, true), t.foggySprite},
                 {pattern(false, true, false, false, false, false, false), t.sunnySprite}};
    for (const auto& s : skies) EXPECT_EQ(t.spriteFor(s.w), s.sprite);

    // Tomorrow not rolled yet: its pictures are empty rather than stale.
    book.CloseWeatherForecast();
    tomorrow.clear();
    island.game->stepUnseen(2);
    book.OpenWeatherForecast();
    island.game->step(2);
    EXPECT_FALSE(boxes[WeatherForecastUIBox::ForecastDay::Tomorrow]->timeOfDay[0]->enabled());
    book.CloseWeatherForecast();
}

} // namespace
} // namespace fm::test
