// The day-start date card: the year, then the day and the season, fade in over the black while the
// new day is prepared, and fade out together before the screen clears.
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "ui/fades/FadeBlackness.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <array>

namespace fm {

namespace {
// Fade progress per real second, so one fade lasts 1 / 1.5, about 0.67 seconds, and the three in a
// row of fadeInDateText about 2 seconds.
constexpr float kCardSpeed = 1.5f;
constexpr std::array<const char*, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
/// Month 1 is summer, 2 autumn, 3 winter, 4 spring.
constexpr std::array<const char*, 4> kSeasonNames = {"Summer", "Autumn", "Winter", "Spring"};
// Scales colour and opacity alike: 0 is fully clear, 1 opaque white.
void tint(const Ref<Text>& text, float f) {
    if (text) text->color = glm::vec4(f, f, f, f);
}
} // namespace

FadeBlackness::DateLines FadeBlackness::dateLines(int day, int week, int month, int year) {
    const int dayIndex = std::clamp(day - 1, 0, 6), seasonIndex = std::clamp(month - 1, 0, 3);
    DateLines lines;
    // Weeks count from 1, so day 3 of week 2 reads Wednesday 10 (3 + 14 - 7). The clamp above
    // guards only the name lookup; the number uses the day as given.
    lines.day = TransLoaderHalper::ToTrans(kDayNames[std::size_t(dayIndex)]) + " " + std::to_string(day + 7 * week - 7);
    lines.season = TransLoaderHalper::ToTrans(kSeasonNames[std::size_t(seasonIndex)]);
    lines.year = TransLoaderHalper::ToTrans("Year") + " " + std::to_string(year);
    return lines;
}

void FadeBlackness::showCard(bool shown) {
    cardShown_ = shown;
    for (const Ref<Text>* text : {&dayText, &seasonText, &yearText})
        if (*text) (*text)->object().setActive(shown);
}

Routine FadeBlackness::fadeInDateText() {
    const WorldManager* world = WorldManager::instance();
    // With no world the lines are empty, yet the fades still take their usual time for whoever
    // waits on them.
    const DateLines lines = world ? dateLines(world->day, world->week, world->month, world->year) : DateLines{};
    if (yearText) yearText->setText(lines.year);
    if (dayText) dayText->setText(lines.day);
    if (seasonText) seasonText->setText(lines.season);
    // Cleared before the card is shown, or the day and season would stand in their old colour
    // while the year fades in.
    for (const Ref<Text>* text : {&dayText, &seasonText, &yearText}) tint(*text, 0);
    showCard(true);
    for (float fade = 0; fade < 1; fade += Time::unscaledDelta() * kCardSpeed) {
        tint(yearText, std::clamp(fade, 0.0f, 1.0f));
        co_await nextFrame();
    }
    co_await nextFrame();
    for (const Ref<Text>* line : {&dayText, &seasonText}) {
        for (float fade = 0; fade < 1; fade += Time::unscaledDelta() * kCardSpeed) {
            tint(*line, std::clamp(fade, 0.0f, 1.0f));
            co_await nextFrame();
        }
    }
}

Routine FadeBlackness::fadeOutDateText() {
    for (float fade = 0; fade < 1; fade += Time::unscaledDelta() * kCardSpeed) {
        const float g = 1 - std::clamp(fade, 0.0f, 1.0f);
        for (const Ref<Text>* text : {&yearText, &seasonText, &dayText}) tint(*text, g);
        co_await nextFrame();
    }
    // The loop stops before it paints g at 0, so hiding the lines is what removes the last faint
    // trace.
    showCard(false);
}

} // namespace fm
