#pragma once
// Calendar: the month at a glance. One button per day of the month, in four weeks of seven, marks
// today, the days already gone, the birthdays of residents the player has met, and the festivals
// and competitions; hovering a marked day names what falls on it. It opens from the HUD's clock card.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace fm {

class Object;
class Text;
class UiImage;

class CalendarButton : public Behaviour {
public:
    int showingDate = 1;
    Ref<Text> date, buttonHoverText;
    Ref<Object> todayTag, todayTag2, eventTag, bugCatchingTag, fishCatchingTag, specialEventTag, npcImage, dayComplete;
    glm::vec4 specialEventHoverColour{0.91f, 0.396f, 0.31f, 1}, normalHoverColour{0.184f, 0.561f, 0.616f, 1};
    FIELDS(showingDate, date, buttonHoverText, todayTag, todayTag2, eventTag, bugCatchingTag, fishCatchingTag,
           specialEventTag, npcImage, dayComplete, specialEventHoverColour, normalHoverColour)

    void showDateDetails();
    void setUpHover(const std::string& text, glm::vec4 hoverColour);
    void turnOffHoverText();
    /// What hovering shows; empty when the day has nothing to name.
    const std::string& hoverText() const { return hover_; }
    bool showsToday() const;
    bool showsComplete() const;

    void onStart() override;

private:
    std::string hover_;
    glm::vec4 hoverColour_{1};
};

class Calendar : public Behaviour {
public:
    static Calendar* calendar;

    /// Where the window is built (a canvas above the HUD).
    Ref<Object> windowParent;
    FIELDS(windowParent)

    Ref<Object> calendarWindow;
    std::vector<Ref<CalendarButton>> calendarButtons;
    Ref<Text> seasonName;
    bool calendarOpen = false;

    void openCalendar();
    void closeCalendar();
    void updateCalendar();
    void fillCalendar();
    /// The clock card's press: opens a closed calendar and closes an open one.
    static void toggle();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    Ref<Text> hoverLine_;
    void build();
    void showHover(const CalendarButton* button);
};

} // namespace fm
