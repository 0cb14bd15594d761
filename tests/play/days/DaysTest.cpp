// The island's days played in the shipped game: the clock rolls its hours and stands at "Late", takes
// only the pocket watch's speeds, and the calendar turns weeks, months and years; a player lies down in
// a bed by real input, sleeps, and the night changes the island: a watered crop grows, a dry one waits,
// one out of its season dies, wet ground dries, and the clock stands at 07:00 until the new day is saved.
#include "DayStage.h"
#include "player/skills/CharLevelManager.h"
#include "trade/received/GiftedItemWindow.h"

#include "engine/ui/Text.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/ConversationManager.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "time/clock/ClockDisplay.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fm::test {
namespace {

RealWorldTimeLight& clock() { return *RealWorldTimeLight::time; }
WorldManager& world() { return *WorldManager::instance(); }
std::string hudTime() { return ClockDisplay::display->timeText->text; }

TEST(Days, TheClockRollsItsHoursStandsLateTakesOnlyWatchSpeedsAndTheCalendarTurns) {
    FaultWatch faults;
    DayStage stage;
    ASSERT_TRUE(stage.ready());
    ASSERT_TRUE(RealWorldTimeLight::time && ClockDisplay::display);
    EXPECT_TRUE(clock().clockRunning()) << "the journal is open, so the first day runs";

    // The pocket watch: only 2, 4 and 0.05 seconds a minute reach the clocks.
    CharMovement& me = stage.player();
    for (float refused : {0.0f, -1.0f, std::nanf(""), 3.0f, 1e9f}) {
        me.CmdChangeClockTickSpeed(refused);
        stage.game().stepUnseen(2);
        EXPECT_EQ(clock().getCurrentSpeed(), 2.0f) << refused;
    }
    for (float speed : {4.0f, 2.0f, 0.05f}) {
        me.CmdChangeClockTickSpeed(speed);
        stage.game().stepUnseen(2);
        EXPECT_EQ(clock().getCurrentSpeed(), speed);
    }

    // The host drops a payment of nothing or less, which would raise the debt, and a teleport to a
    // place that names no teleporter.
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    sharer.townDebt = 1000;
    for (std::int32_t refused : {0, -50, std::numeric_limits<std::int32_t>::min()}) {
        me.CmdPayTownDebt(refused);
        stage.game().stepUnseen(2);
        EXPECT_EQ(sharer.townDebt.get(), 1000) << refused;
    }
    me.CmdPayTownDebt(200);
    stage.game().stepUnseen(2);
    EXPECT_EQ(sharer.townDebt.get(), 800);
    const vec3 standing = me.object().position();
    for (const char* nowhere : {"", "nowhere", "north\n", "privat"}) {
        me.CmdTeleport(nowhere);
        stage.game().stepUnseen(10);
        EXPECT_LT(glm::length(me.object().position() - standing), 0.5f) << nowhere;
    }

    // At 0.05 s a minute an hour passes in three seconds; 23:59 rolls to 0, which stands still.
    int tasks = 0;
    clock().taskChecker.subscribe([&] { ++tasks; });
    clock().currentHour = 23;
    clock().currentMinute = 57;
    ASSERT_TRUE(stage.waitFor([] { return clock().currentHour.get() == 0; }, 600));
    EXPECT_EQ(hudTime(), "Late");
    tasks = 0;
    stage.game().stepUnseen(300);
    EXPECT_EQ(clock().currentHour.get(), 0) << "only the day change leaves hour 0";
    EXPECT_EQ(clock().currentMinute, 0);
    EXPECT_GE(tasks, 80) << "at 00:00 the residents look at their tasks at every tick";

    clock().currentHour = 13;
    clock().currentMinute = 29;
    ASSERT_TRUE(stage.waitFor([] { return clock().currentMinute == 30; }, 60));
    EXPECT_EQ(hudTime(), "01:30<size=10>PM</size>");
    EXPECT_EQ(RealWorldTimeLight::timeText(7, 5), "07:05<size=10>AM</size>");
    EXPECT_EQ(RealWorldTimeLight::timeText(12, 0), "12:00<size=10>PM</size>");

    // The calendar: day, week, month, year before; tomorrow's day, week, month; the date after.
    struct Turn {
        int d, w, m, y, tomorrowDay, tomorrowWeek, tomorrowMonth, nd, nw, nm, ny;
    };
    for (const Turn& t : {Turn{1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1}, Turn{7, 2, 3, 1, 1, 3, 3, 1, 3, 3, 1},
                          Turn{7, 4, 1, 1, 1, 1, 2, 1, 1, 2, 1}, Turn{7, 4, 4, 1, 1, 1, 1, 1, 1, 1, 2},
                          Turn{3, 4, 4, 9, 4, 4, 4, 4, 4, 4, 9}}) {
        world().day = t.d, world().week = t.w, world().month = t.m, world().year = t.y;
        EXPECT_EQ(RealWorldTimeLight::getTomorrowsDay(), t.tomorrowDay);
        EXPECT_EQ(RealWorldTimeLight::getTomorrowsWeek(), t.tomorrowWeek);
        EXPECT_EQ(RealWorldTimeLight::getTomorrowsMonth(), t.tomorrowMonth);
        clock().nextDay();
        EXPECT_EQ((std::array{world().day, world().week, world().month, world().year}),
                  (std::array{t.nd, t.nw, t.nm, t.ny}))
            << t.d << "/" << t.w << "/" << t.m << "/" << t.y;
    }
    world().day = 4, world().week = 2, world().month = 2;
    RealWorldTimeLight::setUpDayAndDate();
    EXPECT_EQ(ClockDisplay::display->dayText->text, "THU");
    EXPECT_EQ(ClockDisplay::display->dateText->text, "11");
    EXPECT_EQ(ClockDisplay::display->seasonText->text, "AUT");
    EXPECT_EQ(RealWorldTimeLight::shortName("Fr"), "Fr") << "names of two letters stay as they are";
    EXPECT_EQ(RealWorldTimeLight::shortName("пятница"), "пят") << "cut by letters, not bytes";
}

/// A growing thing of three stages made a crop for the night: on tilled ground only, in the seasons given.
int cropOf(const char* key, bool summer) {
    const int id = ObjectTables::objectId(key);
    auto& rules = world().allObjectSettings[static_cast<std::size_t>(id)];
    rules.growthStages = 3;
    rules.growth.needsTilledSoil = true;
    rules.growth.diesOutOfSeason = !summer;
    rules.growth.growsInSummer = summer;
    rules.growth.changeToWhenDead.clear();
    return id;
}

void plant(ivec2 tile, int id, int ground) {
    world().onTileMap(tile.x, tile.y) = id;
    world().onTileStatusMap(tile.x, tile.y) = 0;
    world().tileTypeMap(tile.x, tile.y) = ground;
    world().tileTypeStatusMap(tile.x, tile.y) = 1;
    world().onTileChunkHasChanged(tile.x, tile.y);
    world().tileTypeChunkHasChanged(tile.x, tile.y);
}

TEST(Days, LyingInABedByRealInputAndSleepingTurnsTheIslandsDay) {
    FaultWatch faults;
    DayStage stage;
    ASSERT_TRUE(stage.ready());
    WorldManager& w = world();
    const ivec2 bed = stage.openLand(3);
    ASSERT_NE(bed, ivec2(-1));
    const int bedId = ObjectTables::objectId("strawBedPlaced");
    w.onTileMap(bed.x, bed.y) = bedId;
    w.rotationMap(bed.x, bed.y) = 1;
    w.onTileStatusMap(bed.x, bed.y) = 0;
    w.onTileChunkHasChanged(bed.x, bed.y);
    // Three crops in a row beyond the bed: watered, dry, and one of another season.
    const ivec2 watered = bed + ivec2(0, 2), dry = bed + ivec2(1, 2), outOfSeason = bed + ivec2(2, 2);
    plant(watered, cropOf("berryBramble", true), 8);
    plant(dry, cropOf("berryBramble", true), 7);
    plant(outOfSeason, cropOf("meadowSeedling", false), 8);
    // The night's pass sends nothing but what it must: the crops' chunk is only marked changed as ground.
    w.changedMapOnTile(watered.x / 10, watered.y / 10) = false;
    w.refreshAllChunksInUse(bed.x, bed.y);
    clock().currentHour = 22;

    ASSERT_TRUE(stage.standWestOf(bed));
    // Interact fires once the key has been held for its hold time.
    stage.game().press("f", 30);
    CharPickUp& seat = *stage.player().get<CharPickUp>();
    ASSERT_TRUE(stage.waitFor([&] { return seat.isLayingDown(); }, 60)) << "Interact on the bed lies down";
    EXPECT_EQ(w.onTileStatusMap(bed.x, bed.y), 1) << "the bed's one place is taken";
    const int dayBefore = w.day;
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    // The bed asks; Enter takes the first answer, to sleep, and a second Enter ends the good night.
    ConversationManager& talk = *ConversationManager::manage;
    ASSERT_TRUE(stage.waitFor([&] { return talk.inOptionScreen && !talk.optionButtons.empty(); }, 900));
    stage.game().stepUnseen(20);
    stage.game().press("enter");
    ASSERT_TRUE(stage.waitFor([&] { return talk.nextArrowBounce && talk.nextArrowBounce->activeInHierarchy(); }, 600))
        << "the good-night line";
    stage.game().stepUnseen(20);
    stage.game().press("enter");
    ASSERT_TRUE(stage.waitFor([&] { return sharer.sleeping && clock().currentHour.get() == 7; }, 240))
        << "everyone sleeps: the day changes, and the clock stands at 07:00";
    EXPECT_FALSE(clock().clockRunning());
    // The night's end-of-day window waits for the sleeper: each of its pages is confirmed as a player would.
    const auto morning = [&] { return sharer.daysChanged == 1 && !sharer.sleeping; };
    for (int frames = 0; !morning() && frames < 60 * 120; ++frames) {
        const Object* next = stage.game().find("EndOfDayNext");
        const bool asking = GiftedItemWindow::windowOpen() || (next && next->activeInHierarchy());
        if (CharLevelManager::levelUpWindowOpen() && asking && frames % 40 == 39)
            stage.game().press("enter");
        else
            stage.game().stepUnseen(1);
    }
    ASSERT_TRUE(morning());
    EXPECT_EQ(w.day, dayBefore + 1);
    EXPECT_TRUE(sharer.nextDayIsReady.get());
    EXPECT_TRUE(clock().clockRunning()) << "the clock runs again from 07:00 once the day is saved";
    EXPECT_EQ(w.onTileStatusMap(watered.x, watered.y), 1) << "the watered crop grew a stage";
    EXPECT_EQ(w.onTileMap(dry.x, dry.y), cropOf("berryBramble", true));
    EXPECT_EQ(w.onTileStatusMap(dry.x, dry.y), 0) << "the dry crop waits";
    EXPECT_EQ(w.onTileMap(outOfSeason.x, outOfSeason.y), -1) << "a crop out of its season dies";
    EXPECT_EQ(w.tileTypeMap(watered.x, watered.y), 7) << "wet ground dries overnight";
    EXPECT_TRUE(w.changedMapOnTile(watered.x / 10, watered.y / 10)) << "the objects written overnight are sent";

    // Other gets up again: the bed is free and the player no longer counts as asleep.
    stage.game().stepUnseen(40);
    stage.game().press("e");
    ASSERT_TRUE(stage.waitFor([&] { return !seat.sitting && seat.sittingLayingOrStanding == 0; }, 60));
    EXPECT_EQ(w.onTileStatusMap(bed.x, bed.y), 0);
    EXPECT_TRUE(NetworkNavMesh::nav->sleepingChars.empty());
}

} // namespace
} // namespace fm::test
