// The calendar and the time displays follow the days: pressing the HUD's clock card opens the month,
// today and the days gone are marked, a met resident's birthday shows its portrait and name, and the
// temperature under the clock is rewritten only when its whole degree changes.
#include "../talk/ResidentDayStage.h"
#include "../talk/TalkStage.h"
#include "engine/ui/Rect.h"
#include "residents/NPCDetails.h"
#include "residents/NPCStatus.h"
#include "support/FaultWatch.h"
#include "time/clock/CalendarWindow.h"
#include "time/clock/ClockDisplay.h"
#include "time/clock/TemperatureManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

void click(Object* widget, const std::function<void()>& step) {
    UiRect* rect = widget ? widget->get<UiRect>() : nullptr;
    ASSERT_TRUE(rect);
    const auto corners = rect->worldCorners();
    Input::simulateMouse((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    step();
    Input::simulate("<Mouse>/leftButton", 1);
    step();
    Input::simulate("<Mouse>/leftButton", 0);
    for (int i = 0; i < 20; ++i) step();
}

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
    click(ClockDisplay::display->objectPtr(), step);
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
    click(ClockDisplay::display->objectPtr(), step);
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

} // namespace
} // namespace fm::test
