/*
 * Writes the time and the island's date into the card's text fields and makes the card a button
 * for the calendar. The time is pushed in through showTime by the game clock's ticks. The date is
 * polled instead: onLateFrame compares the world's day, week and month with those last written and
 * calls showWorldDate when they differ. A text reference that is not set is skipped.
 */
#include "time/clock/ClockDisplay.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "time/RealWorldTimeLight.h"
#include "time/clock/CalendarWindow.h"
#include "time/clock/TemperatureManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace fm {

ClockDisplay* ClockDisplay::display = nullptr;

void ClockDisplay::onCreate() {
    if (!display) display = this;
}

void ClockDisplay::onStart() {
    // Pressing the clock card opens the month's calendar.
    if (UiImage* card = object().get<UiImage>()) card->raycastTarget = true;
    Button* press = object().get<Button>() ? object().get<Button>() : object().add<Button>();
    press->clicked.subscribe(this, [] { Calendar::toggle(); });
    if (!object().get<TemperatureManager>()) object().add<TemperatureManager>();
}

void ClockDisplay::onDestroy() {
    // Another instance being destroyed must leave the pointer to the first card alone.
    if (display == this) display = nullptr;
}

void ClockDisplay::showTime(const std::string& text) {
    // "Late" is a word; the other times are figures with a small tag.
    if (timeText) timeText->text = text == "Late" ? TransLoaderHalper::ToTrans(text) : text;
}

void ClockDisplay::showDate(const std::string& day, const std::string& date, const std::string& season) {
    if (dayText) dayText->text = day;
    if (dateText) dateText->text = date;
    if (seasonText) seasonText->text = season;
}

void ClockDisplay::showWorldDate() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    using Clock = RealWorldTimeLight;
    // Day and week count from 1, so day 3 of week 2 gives 3 + 14 - 7 = "10". The name lookups take
    // indexes from 0, and the clamp keeps the season's within 0 to 3.
    showDate(Clock::getShortDayName(world->day - 1), fmt::format("{:02}", world->day + 7 * world->week - 7),
             Clock::getShortSeasonName(std::clamp(world->month, 1, 4) - 1));
    shownDate_ = {world->day, world->week, world->month};
}

void ClockDisplay::onLateFrame() {
    const WorldManager* world = WorldManager::instance();
    if (world && shownDate_ != glm::ivec3(world->day, world->week, world->month)) showWorldDate();
}

REGISTER_BEHAVIOUR(ClockDisplay)

} // namespace fm
