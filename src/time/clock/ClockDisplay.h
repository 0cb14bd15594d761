#pragma once
// ClockDisplay: the HUD's clock card, showing the time, the weekday, the day of the month and the
// season. The clock and the calendar write into it; it shows only while the island is being played.
// Pressing it opens the calendar window.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

#include <string>

namespace fm {

class ClockDisplay : public Behaviour {
public:
    static ClockDisplay* display;

    Ref<Text> timeText, dayText, dateText, seasonText;
    FIELDS(timeText, dayText, dateText, seasonText)

    void showTime(const std::string& text);
    void showDate(const std::string& day, const std::string& date, const std::string& season);
    /// Writes the world's date into the card now.
    void showWorldDate();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onLateFrame() override;

private:
    /// The world's day, week and month as last written into the card; none yet.
    glm::ivec3 shownDate_{0};
};

} // namespace fm
