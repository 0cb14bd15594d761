// A host and a guest over loopback through a whole year of day changes: after each night both peers
// hold the same date, the same weather for today and tomorrow, and the same ground, objects and
// statuses in the chunks the guest asked for, where crops grow, die and wet ground dries overnight.
#include "DayStage.h"

#include "engine/net/Network.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "support/Print.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

WorldManager& world() { return *WorldManager::instance(); }

std::string date() { return fmt::format("{}/{}/{}/{}", world().day, world().week, world().month, world().year); }

std::string weather() {
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    std::string out;
    for (const auto* list : {&sharer.todaysWeather, &sharer.tomorrowsWeather}) {
        for (int i = 0; i < list->size(); ++i) {
            const WeatherData& w = (*list)[i];
            out += fmt::format("{}{}{}{}{}{}{} ", w.isOvercast, w.isRainy, w.isWindy, w.isStormy, w.isFoggy,
                               w.isHeatWave, w.isMeteorShower);
        }
        out += "|";
    }
    return out;
}

/// The ground, objects and statuses of each of the 3 x 3 chunks around a tile, each folded into a number,
/// with whether the peer counts it changed.
std::string chunksAround(ivec2 tile) {
    const WorldManager& w = world();
    std::string out;
    const ivec2 corner = tile / 10 * 10 - ivec2(10);
    for (int cy = corner.y; cy < corner.y + 30; cy += 10)
        for (int cx = corner.x; cx < corner.x + 30; cx += 10) {
            Print print;
            const auto fold = [&](std::int64_t v) { print.fold(static_cast<std::uint64_t>(v)); };
            for (int y = cy; y < cy + 10; ++y)
                for (int x = cx; x < cx + 10; ++x) {
                    fold(w.tileTypeMap(x, y));
                    fold(w.onTileMap(x, y));
                    fold(w.onTileStatusMap(x, y));
                }
            out += fmt::format("{}{} ", w.chunkChangedMap(cx / 10, cy / 10) ? "*" : "", print.value() % 100000);
        }
    return out;
}

/// The bramble made a crop of tilled ground that dies in winter, alike on both peers.
int winterDyingCrop() {
    const int crop = ObjectTables::objectId("berryBramble");
    auto& rules = world().allObjectSettings[static_cast<std::size_t>(crop)];
    rules.growth.needsTilledSoil = true;
    rules.growth.growsInWinter = false;
    rules.growth.diesOutOfSeason = true;
    return crop;
}

ivec2 parseTile(const std::string& text) {
    ivec2 t{-1};
    std::sscanf(text.c_str(), "%d %d", &t.x, &t.y);
    return t;
}

/// Rounds a peer waits for the island to be built and its first chunks to come: a few thousand.
constexpr int kPatience = 6000;

void runGuest() {
    PeerChild& me = PeerChild::get();
    Game game;
    ASSERT_TRUE(game.waitForUnseen([] { return GenerateMap::instance() && !GenerateMap::instance()->generating; }));
    winterDyingCrop();
    Network::join("127.0.0.1", static_cast<std::uint16_t>(std::stoi(peerSetting("PORT"))));
    const ivec2 field = parseTile(peerSetting("FIELD"));
    // The guest looks over the field, as a player walking up to it would, and waits for its chunks.
    const auto lookAtField = [&] {
        if (ChunkLoader* loader = ChunkLoader::instance()) {
            loader->object().setPosition({field.x * 2.0f, 0, field.y * 2.0f});
            loader->forceInstantUpdateAtPos();
        }
    };
    ASSERT_TRUE(me.stepUntil(
        [&] {
            auto* sharer = NetworkMapSharer::Instance;
            if (!sharer || !sharer->isSpawned() || !sharer->joinFinished || !sharer->levelRebuilt) return false;
            lookAtField();
            return WorldManager::instance()->clientHasRequestedChunk(field.x, field.y) &&
                   sharer->chunkRequested.empty() && sharer->chunksReceived > 0;
        },
        kPatience))
        << [&] {
               auto* s = NetworkMapSharer::Instance;
               return s ? fmt::format("spawned {} join {} level {} asked {} received {} field asked {}", s->isSpawned(),
                                      s->joinFinished, s->levelRebuilt, s->chunkRequested.size(), s->chunksReceived,
                                      WorldManager::instance()->clientHasRequestedChunk(field.x, field.y))
                        : std::string("no sharer");
           }();
    me.report("joined");
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    bool hostGone = false;
    while (sharer.daysChanged < 112) {
        me.report("days", std::to_string(sharer.daysChanged));
        me.report("state", date() + " " + weather() + " " + chunksAround(field));
        stepConfirmingTheNight([&] { hostGone = hostGone || !me.step(); });
        if (hostGone) return;
    }
    me.report("days", std::to_string(sharer.daysChanged));
    me.report("state", date() + " " + weather() + " " + chunksAround(field));
    me.finish();
}

TEST(DaysTogether, AYearOfNightsKeepsTheDateWeatherAndAskedChunksEqualOnBothPeers) {
    FaultWatch faults;
    if (peerRole() == "guest") {
        runGuest();
        return;
    }
    DayStage stage;
    ASSERT_TRUE(stage.ready());
    // A field by the dock: wet and dry tilled rows with crops of this season and of another.
    const ivec2 field = stage.openLand(3);
    ASSERT_NE(field, ivec2(-1));
    WorldManager& w = world();
    const int crop = winterDyingCrop();
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const ivec2 t = field + ivec2(dx, dy);
            w.tileTypeMap(t.x, t.y) = (dx + dy) % 2 ? 8 : 7;
            w.tileTypeStatusMap(t.x, t.y) = 1;
            w.onTileMap(t.x, t.y) = dy == 0 ? -1 : crop;
            w.onTileStatusMap(t.x, t.y) = dy == 0 ? -1 : 0;
            w.onTileChunkHasChanged(t.x, t.y);
            w.tileTypeChunkHasChanged(t.x, t.y);
        }
    ASSERT_TRUE(stage.standWestOf(field + ivec2(-3, 0)));

    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    PeerGroup group([&] { stage.game().stepUnseen(1); });
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("FIELD", fmt::format("{} {}", field.x, field.y));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, kPatience + 2000));
    const auto hostState = [&] { return date() + " " + weather() + " " + chunksAround(field); };
    // What the host decided alone (tilled ground going back to grass) reaches the guest a moment later.
    const auto agreed = [&] {
        return group.runUntil([&] { return group.value("guest", "state") == hostState(); }, 1200);
    };
    agreed();
    ASSERT_EQ(group.value("guest", "state"), hostState()) << "before";
    const std::function<void()> round = [&] { group.round(); };
    for (int night = 1; night <= 112; ++night) {
        w.nextDay();
        const auto morning = [&] {
            return sharer.daysChanged == night && group.value("guest", "days") == std::to_string(night);
        };
        ASSERT_TRUE(confirmTheNightUntil(round, morning, 12000)) << "night " << night;
        agreed();
        ASSERT_EQ(group.value("guest", "state"), hostState()) << "night " << night;
    }
    EXPECT_EQ(date(), "1/1/1/2") << "a year is 112 days";
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
