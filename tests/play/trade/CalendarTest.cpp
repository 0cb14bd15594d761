// The calendar and the time displays follow the days: pressing the HUD's clock card opens the month,
// today and the days gone are marked, a met resident's birthday shows its portrait and name, and the
// hands of a placed clock follow the time, the temperature under the clock is rewritten only when its whole degree
// changes, and the moon takes the shape of its day.
#include "../talk/ResidentDayStage.h"
#include "../talk/TalkStage.h"
#include "engine/ui/Rect.h"
#include "residents/NPCDetails.h"
#include "residents/NPCStatus.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "time/clock/CalendarWindow.h"
#include "time/clock/ClockDisplay.h"
#include "time/clock/ShowTimeClock.h"
#include "time/clock/TemperatureManager.h"
#include "time/clock/TimeBands.h"
#include "time/sky/MoonScript.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(Calendar, TheClockCardOpensTheMonthWithTodayThePastAndABirthdayMarked) {
    FaultWatch faults;
    ASSERT_TRUE(hostForPictures());
    const std::function<void()> step = [] { frame(); };
    WorldManager& world = *WorldManager::instance();
    world.day = 3;
    world.week = 2; // the tenth of the month
    // The player has met Zazavu, not Posy.
    NPCDetails& guide = *NPCDetails::get(6);
    NPCDetails& gardener = *NPCDetails::get(0);
    guide.birthSeason = gardener.birthSeason = world.month;
    guide.birthday = 14;
    gardener.birthday = 20;
    NPCManager::status(6)->hasMet = true;
    NPCManager::status(0)->hasMet = false;
    ASSERT_TRUE(ClockDisplay::display);
    for (int i = 0; i < 240; ++i) step();
    // The card follows the date the world holds, even one set without a day passing.
    EXPECT_EQ(ClockDisplay::display->dayText->text, "WED");
    EXPECT_EQ(ClockDisplay::display->dateText->text, "10");
    ASSERT_TRUE(clickByPointer(step, ClockDisplay::display->objectPtr(), 20));
    Calendar& calendar = *Calendar::calendar;
    ASSERT_TRUE(calendar.calendarOpen) << "the clock card opens the calendar";
    ASSERT_EQ(calendar.calendarButtons.size(), 28u);
    for (const Ref<CalendarButton>& b : calendar.calendarButtons) {
        EXPECT_EQ(b->showsToday(), b->showingDate == 10) << b->showingDate;
        EXPECT_EQ(b->showsComplete(), b->showingDate < 10) << b->showingDate;
    }
    const CalendarButton& birthday = *calendar.calendarButtons[13];
    EXPECT_TRUE(birthday.npcImage->activeSelf());
    EXPECT_EQ(birthday.hoverText(), "Zazavu's Birthday");
    EXPECT_FALSE(calendar.calendarButtons[19]->npcImage->activeSelf()) << "a resident not met shows no birthday";
    shot("calendar-window");
    ASSERT_TRUE(clickByPointer(step, ClockDisplay::display->objectPtr(), 20));
    EXPECT_FALSE(calendar.calendarOpen) << "pressed again, it closes";

    // Temperature: only a new whole degree rewrites the text.
    TemperatureManager* temperature = ClockDisplay::display->object().get<TemperatureManager>();
    ASSERT_TRUE(temperature);
    const struct {
        int degrees;
        bool rewritten;
        const char* text;
    } readings[] = {{21, true, "21\u00b0"}, {21, false, "21\u00b0"}, {-3, true, "-3\u00b0"}};
    temperature->lastTemp = -1000;
    for (const auto& r : readings) {
        EXPECT_EQ(temperature->showTemperature(r.degrees), r.rewritten) << r.degrees;
        EXPECT_EQ(temperature->tempText->text, r.text);
    }
}

TEST(Calendar, AGrandfatherClocksHandsFollowTheTime) {
    FaultWatch faults;
    ASSERT_TRUE(hostForPictures());
    const auto spot = openLand(ivec2(int(dock().x / 2), int(dock().z / 2)), 2);
    ASSERT_TRUE(spot);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId("grandClockPlaced"), spot->x, spot->y);
    setDown(*localPlayer(), worldOf(*spot) + vec3(0, 1, 3));
    ASSERT_TRUE(runFor(300, [] { return !Scene::current().findObjectsOfType<ShowTimeClock>().empty(); }))
        << "the placed clock keeps time";
    ShowTimeClock& clock = *Scene::current().findObjectsOfType<ShowTimeClock>().front();
    RealWorldTimeLight& clockNow = *RealWorldTimeLight::time;
    const struct { int hour, minute; } times[] = {{15, 30}, {6, 45}, {0, 0}};
    const auto turnedTo = [](const Ref<Object>& hand, float degrees) {
        return std::abs(glm::dot(hand->localRotation(), math::angleAxis(degrees, vec3(0, 0, 1)))) > 0.9999f;
    };
    for (const auto& t : times) {
        clockNow.currentHour = t.hour;
        clockNow.currentMinute = t.minute;
        clockNow.clockTickEvent.raise();
        // Each clock waits a moment of its own before it moves.
        for (int i = 0; i < 12; ++i) frame();
        EXPECT_TRUE(turnedTo(clock.hourhand, ShowTimeClock::hourAngle(t.hour))) << t.hour << ":" << t.minute;
        EXPECT_TRUE(turnedTo(clock.minuteHand, ShowTimeClock::minuteAngle(t.minute))) << t.hour << ":" << t.minute;
        if (t.hour == 15) shot("grandfather-clock");
    }
    EXPECT_FLOAT_EQ(ShowTimeClock::hourAngle(15), 450.f) << "two turns a day";
}

TEST(Calendar, HourBandsShowOneObjectEachAndMidnightCountsAsTheEndOfTheDay) {
    // Bands up to 12 and up to 18: the first before noon, the second until six, then nothing, and
    // nothing at hour 0 either, which is the day's 24th.
    const std::vector<int> bands{12, 18};
    const struct { int hour, shown; } cases[] = {{1, 0}, {11, 0}, {12, 1}, {17, 1}, {18, -1}, {23, -1}, {0, -1}};
    for (const auto& c : cases) EXPECT_EQ(ChangeOverDay::bandFor(c.hour, bands), c.shown) << c.hour;
}

TEST(Calendar, TheMoonWanesToNothingOnTheFourteenthAndWaxesBackToFull) {
    // The shape used on each day of the month: the full moon, the new moon, or an entry of seven.
    const struct {
        int fromDay, toDay, entry;
    } bands[] = {{1, 1, -1},   {2, 2, 0},   {3, 7, 1},   {8, 11, 2},  {12, 13, 3},
                 {14, 14, -1}, {15, 16, 3}, {17, 21, 4}, {22, 25, 5}, {26, 28, 6}};
    for (const auto& band : bands)
        for (int day = band.fromDay; day <= band.toDay; ++day)
            EXPECT_EQ(MoonScript::entryForDay(day), band.entry) << day;
    MoonScript moon;
    EXPECT_EQ(moon.shadowForDay(1), moon.fullMoon);
    EXPECT_EQ(moon.shadowForDay(14), moon.noMoon);
    EXPECT_EQ(moon.shadowForDay(9), moon.otherDays[2]);
}

} // namespace
} // namespace fm::test
