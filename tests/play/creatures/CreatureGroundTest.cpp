// Where a creature's body stands, on the host and on a guest alike. A browser walks to and fro on the
// grass with its body on the ground all the way. A toad is set down by turns in the sea and on the bank
// above the shore's slope: its body goes from its swimming depth to the bank's top and never floats over
// the bank nor sinks under its depth. A fish keeps under the surface and clear of the bed. At rest both
// screens show each at the same height. Pictures of both screens are taken of the browser and the fish.
#include "CreatureStage.h"

#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAISleep.h"
#include "animals/AnimateAnimalAI.h"
#include "engine/animation/Animator.h"
#include "engine/core/SourceDir.h"
#include "engine/math/Maths.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "time/weather/WeatherManager.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

constexpr int kBrowserCode = 40, kToadCode = 150, kFishCode = 10;
/// The water's surface, the same over every pond and the sea.
constexpr float kSurface = 1;
/// How far a body may stand off its ground, and how far the two screens may differ at rest.
constexpr float kRest = 0.05f, kAlike = 0.15f;
/// Rounds the host walks the creatures to and fro, in legs of `kLeg`; the peers step in rounds
/// together, so the guest watches for as long. The last leg takes the toad back onto the bank.
constexpr int kLeg = 300, kLegs = 5;

bool dryWalkable(const WorldManager& w, ivec2 t) {
    return WorldManager::isPositionOnMap(t.x, t.y) && !w.waterMap(t.x, t.y) && w.heightMap(t.x, t.y) >= 0 &&
           w.onTileMap(t.x, t.y) == -1;
}

bool under(const WorldManager& w, ivec2 t) {
    return WorldManager::isPositionOnMap(t.x, t.y) && w.waterMap(t.x, t.y) && w.heightMap(t.x, t.y) < 0;
}

bool deepAround(const WorldManager& w, ivec2 t) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!under(w, t + ivec2(dx, dy))) return false;
    return true;
}

/// The sea, as the ground under the water tells it from a pond or a river.
bool openSea(const WorldManager& w, ivec2 t) {
    const int ground = w.tileTypeMap(t.x, t.y);
    return ground == 3 || ground == 41;
}

AnimalAI* creatureOf(const char* setting) {
    NetworkIdentity* found = Network::find(static_cast<std::uint32_t>(std::stoul(peerSetting(setting))));
    return found ? found->object().get<AnimalAI>() : nullptr;
}

float bodyHeight(const AnimalAI& a) { return a.myAnimation->myAnim->object().position().y; }

/// The ground of the tile a creature stands on, its position halved and rounded as creatures place themselves.
float groundUnder(const WorldManager& w, const AnimalAI& a) {
    const vec3 p = a.object().position();
    const ivec2 t(math::roundHalfEven(p.x / 2), math::roundHalfEven(p.z / 2));
    return static_cast<float>(w.heightMap(t.x, t.y));
}

/// The fish's bed by the truncated tile its depth is read from.
float bedUnder(const WorldManager& w, const AnimalAI& fish) {
    const vec3 p = fish.object().position();
    const int x = static_cast<int>(p.x) / 2, y = static_cast<int>(p.z) / 2;
    return WorldManager::isPositionOnMap(x, y) ? static_cast<float>(w.heightMap(x, y)) : -2.0f;
}

struct Trio {
    AnimalAI &browser, &toad, &fish;
};

/// What one peer sees of the three over a stretch of frames: how far the browser's body strays from its
/// ground, the band the toad's body keeps to, and how near the fish comes to the surface and its bed.
struct Watch {
    float browserOff = 0, toadLowest = 100, toadHighest = -100, fishTop = -100, fishOverBed = 100;
    void look(const WorldManager& w, const Trio& c) {
        browserOff = std::max(browserOff, std::abs(bodyHeight(c.browser) - groundUnder(w, c.browser)));
        toadLowest = std::min(toadLowest, bodyHeight(c.toad));
        toadHighest = std::max(toadHighest, bodyHeight(c.toad));
        fishTop = std::max(fishTop, bodyHeight(c.fish));
        fishOverBed = std::min(fishOverBed, bodyHeight(c.fish) - bedUnder(w, c.fish));
    }
    std::string text() const {
        return fmt::format("{} {} {} {} {}", browserOff, toadLowest, toadHighest, fishTop, fishOverBed);
    }
    static Watch of(const std::string& text) {
        Watch w;
        std::istringstream(text) >> w.browserOff >> w.toadLowest >> w.toadHighest >> w.fishTop >> w.fishOverBed;
        return w;
    }
};

/// The three at rest: each body's height, and the browser's and toad's ground.
struct Rest {
    float browser = 0, browserGround = 0, toad = 0, toadGround = 0, fish = 0;
    static Rest of(const WorldManager& w, const Trio& c) {
        return {bodyHeight(c.browser), groundUnder(w, c.browser), bodyHeight(c.toad), groundUnder(w, c.toad),
                bodyHeight(c.fish)};
    }
    std::string text() const { return fmt::format("{} {} {} {} {}", browser, browserGround, toad, toadGround, fish); }
    static Rest of(const std::string& text) {
        Rest r;
        std::istringstream(text) >> r.browser >> r.browserGround >> r.toad >> r.toadGround >> r.fish;
        return r;
    }
};

void shoot(const std::string& name) {
    const std::string folder = files::join(FENMOOR_SOURCE_DIR, "build/shots");
    files::makeFolder(folder);
    Renderer::screenshot(files::join(folder, name));
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(
        me.stepUntil([] { return creatureOf("BROWSER_ID") && creatureOf("TOAD_ID") && creatureOf("FISH_ID"); }, 1800));
    const Trio c{*creatureOf("BROWSER_ID"), *creatureOf("TOAD_ID"), *creatureOf("FISH_ID")};
    for (const AnimalAI* a : {&c.browser, &c.toad, &c.fish}) ASSERT_TRUE(a->myAnimation && a->myAnimation->myAnim);
    ASSERT_TRUE(guest.standAt(settingTile("GRASS") + ivec2(-1, -2)));
    me.report("ready");
    // The host walks them to and fro for as long as the guest watches.
    Watch seen;
    for (int i = 0; i < kLeg * kLegs; ++i) {
        frame();
        seen.look(w, c);
    }
    me.report("walked", seen.text());
    // Then held still: the last received poses arrive and the bodies settle.
    for (int i = 0; i < 150; ++i) frame();
    me.report("rest", Rest::of(w, c).text());
    shoot("creatures_ground_browser_guest.png");
    ASSERT_TRUE(guest.standAt(settingTile("SHORE")));
    for (int i = 0; i < 30; ++i) frame();
    shoot("creatures_ground_fish_guest.png");
    me.report("done");
}

TEST(CreatureGround, BodiesKeepToTheGroundAndTheWaterOnHostAndGuestAlike) {
    FaultWatch faults;
    if (playedAsGuest(runGuest, 640, 360)) return;
    startMainScene(640, 360);
    ASSERT_TRUE(hostSharedIsland());
    runNavigationArea();
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    const WorldManager& w = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    // Two level open tiles of grass for the browser, with room south-west for the watchers.
    const auto grass = nearestWhere(dock, 25, [&](ivec2 t) {
        for (const ivec2 d : {ivec2(0, 0), ivec2(1, 0), ivec2(-1, -2), ivec2(-2, -2), ivec2(-3, -2)})
            if (!dryWalkable(w, t + d)) return false;
        return w.heightMap(t.x, t.y) == w.heightMap(t.x + 1, t.y);
    });
    ASSERT_TRUE(grass) << "no open grass near the dock";
    // A bank of height 1 over shallow water that slopes down to the sea: the shore's slope.
    const auto bank = nearestWhere(*grass, 30, [&](ivec2 t) {
        return dryWalkable(w, t) && dryWalkable(w, t - ivec2(1, 0)) && w.heightMap(t.x, t.y) == 1 &&
               w.heightMap(t.x - 1, t.y) == 1 && under(w, t + ivec2(1, 0)) && w.heightMap(t.x + 1, t.y) >= -2 &&
               deepAround(w, t + ivec2(3, 0));
    });
    ASSERT_TRUE(bank) << "no sloping shore near the grass";
    // Deep water, a pond's where there is one, with dry ground a few tiles south of it to watch from
    // (the cameras look north), or else west of it.
    const auto standFor = [&](ivec2 t) {
        for (const ivec2 away : {ivec2(0, 1), ivec2(1, 0)})
            for (int k = 2; k <= 4; ++k)
                if (dryWalkable(w, t - away * k)) return std::optional<ivec2>(t - away * k);
        return std::optional<ivec2>();
    };
    const auto watchable = [&](ivec2 t) { return deepAround(w, t) && standFor(t); };
    // Well away from where the toad swims out to, so that neither stands in the other's way.
    const auto apart = [&](ivec2 t) { return glm::length(vec2(t - (*bank + ivec2(3, 0)))) > 5; };
    auto deep = nearestWhere(*grass, 20, [&](ivec2 t) { return watchable(t) && apart(t) && !openSea(w, t); });
    if (!deep) deep = nearestWhere(*grass, 20, [&](ivec2 t) { return watchable(t) && apart(t); });
    ASSERT_TRUE(deep) << "no deep water near the grass";
    // Watchers stand west of `shore`, on the dry tile by the water.
    const ivec2 water = *deep, shore = *standFor(water) + ivec2(1, 0);

    NetworkNavMesh& nav = *NetworkNavMesh::nav;
    const auto tame = [](AnimalAI& a) {
        a.isSkiddish = false;
        a.minWaitTime = a.maxWaitTime = 1e6f;
        // Awake through the scenario whatever the hour: a rain walker sleeps the late morning away.
        if (a.doesSleep) a.doesSleep->sleepFrom = a.doesSleep->sleepTo = 0;
        a.wakeUpAnimal();
    };
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    // The host looks at the fish first, then goes to watch on the grass; each creature is made once the
    // navigation area round the host covers its place.
    // A clear morning, so that the pictures show the water and the grass rather than a bank of fog.
    WeatherManager::Instance->fogMgr.SetActive(false);
    WeatherManager::Instance->rainMgr.SetActive(false);
    // The view's first place after the title takes a while to be drawn: the host starts on the grass.
    ASSERT_TRUE(standWestOf(frame, player, *grass + ivec2(0, -2)));
    for (int i = 0; i < 120; ++i) frame();
    ASSERT_TRUE(standWestOf(frame, player, shore));
    for (int i = 0; i < 60; ++i) frame();
    AnimalAI* fish = nav.SpawnAnAnimalOnTile(kFishCode, water.x, water.y);
    ASSERT_TRUE(fish);
    tame(*fish);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return fish->agentRunning(); }, 900));
    for (int i = 0; i < 120; ++i) frame();
    shoot("creatures_ground_fish_host.png");
    ASSERT_TRUE(standWestOf(frame, player, *grass + ivec2(0, -2)));
    for (int i = 0; i < 60; ++i) frame();
    AnimalAI* browser = nav.SpawnAnAnimalOnTile(kBrowserCode, grass->x, grass->y);
    AnimalAI* toad = nav.SpawnAnAnimalOnTile(kToadCode, bank->x + 3, bank->y);
    ASSERT_TRUE(browser && toad);
    tame(*browser);
    tame(*toad);
    const Trio c{*browser, *toad, *fish};
    ASSERT_TRUE(stepUntil(
        frame, [&] { return browser->agentRunning() && toad->agentRunning() && fish->agentRunning(); }, 900))
        << browser->agentRunning() << toad->agentRunning() << fish->agentRunning();

    PeerGroup group(frame);
    group.setSetting("BROWSER_ID", std::to_string(browser->netId()));
    group.setSetting("TOAD_ID", std::to_string(toad->netId()));
    group.setSetting("FISH_ID", std::to_string(fish->netId()));
    group.setSetting("GRASS", fmt::format("{} {}", grass->x, grass->y));
    group.setSetting("SHORE", fmt::format("{} {}", shore.x, shore.y));
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 9000));

    const auto middle = [&](ivec2 t, float height) { return vec3(2.0f * t.x, height, 2.0f * t.y); };
    Watch seen;
    for (int leg = 0; leg < kLegs; ++leg) {
        const bool out = leg % 2 == 1;
        browser->myAgent->setDestination(middle(*grass + ivec2(out ? 1 : 0, 0), w.heightMap(grass->x, grass->y)));
        // The toad is set down in turn in the sea and on the bank: how far the navigation area lets it
        // wade up the shore changes with the hour, and where it stands is what counts here.
        const vec3 toadTo = out ? middle(*bank + ivec2(3, 0), -0.2f) : middle(*bank - ivec2(1, 0), 1);
        toad->myAgent->warp(toadTo);
        toad->object().setPosition(toadTo);
        toad->myAgent->resetPath();
        // Off the middle of a tile, where the bed under a fish is read from one tile or the next.
        fish->myAgent->setDestination(middle(water + ivec2(out ? 1 : -1, 0), -0.2f) + vec3(0.5f, 0, 0.5f));
        for (int i = 0; i < kLeg; ++i) {
            group.round();
            seen.look(w, c);
        }
    }
    for (AnimalAI* a : {browser, toad, fish}) a->myAgent->resetPath();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "rest"); }, 9000));
    const Rest hostRest = Rest::of(w, c);
    shoot("creatures_ground_browser_host.png");

    const float swimDepth = toad->myAnimation->swimHeight;
    for (const auto& [peer, watch] :
         {std::pair{"host", seen}, std::pair{"guest", Watch::of(group.value("guest", "walked"))}}) {
        EXPECT_LE(watch.browserOff, kRest) << "on the " << peer << " the browser left the ground as it walked";
        EXPECT_GE(watch.toadLowest, swimDepth - kRest) << "on the " << peer << " the toad sank under its depth";
        EXPECT_LE(watch.toadHighest, 1 + kRest) << "on the " << peer << " the toad floated over the bank";
        EXPECT_TRUE(watch.toadLowest < swimDepth + kRest && watch.toadHighest > kSurface - kRest)
            << "on the " << peer << " the toad was never both in the sea and on the bank: " << watch.toadLowest
            << " to " << watch.toadHighest;
        EXPECT_LT(watch.fishTop, kSurface) << "on the " << peer << " the fish rose out of the water";
        EXPECT_GT(watch.fishOverBed, 0.0f) << "on the " << peer << " the fish sank into its bed";
    }
    const Rest guestRest = Rest::of(group.value("guest", "rest"));
    for (const auto& [peer, rest] : {std::pair{"host", hostRest}, std::pair{"guest", guestRest}}) {
        EXPECT_NEAR(rest.browser, rest.browserGround, kRest) << "the " << peer << "'s browser is off its tile";
        EXPECT_NEAR(rest.toad, rest.toadGround, kRest) << "the " << peer << "'s toad is off the bank";
    }
    EXPECT_NEAR(hostRest.browser, guestRest.browser, kAlike) << "the screens show the browser at different heights";
    EXPECT_NEAR(hostRest.toad, guestRest.toad, kAlike) << "the screens show the toad at different heights";
    EXPECT_NEAR(hostRest.fish, guestRest.fish, kAlike) << "the screens show the fish at different depths";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 9000));
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
