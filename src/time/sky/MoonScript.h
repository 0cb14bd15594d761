#pragma once
// MoonScript: the moon's phase follows the day of the month. The first day is a full moon, the
// fourteenth has none, and the days between wane and wax through seven authored shapes, each the
// place of the shadow laid over the moon's disc in the night sky.
#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>

#include <vector>

namespace fm {

class MoonScript : public Behaviour {
public:
    glm::vec2 fullMoon{3, 0}, noMoon{0, 0};
    /// Waning on the way to the new moon, then waxing from the other side towards the full.
    std::vector<glm::vec2> otherDays{{1.7f, 0}, {1.25f, 0}, {0.7f, 0}, {0.3f, 0}, {-0.7f, 0}, {-1.25f, 0}, {-1.7f, 0}};
    FIELDS(fullMoon, noMoon, otherDays)

    /// Which of `otherDays` a day of the month uses: the day over 4.7, rounded half to even; -1 on the
    /// days of the full and of the new moon.
    static int entryForDay(int dayOfMonth);
    /// The shadow's place on that day.
    glm::vec2 shadowForDay(int dayOfMonth) const;
    /// Sets tonight's shape on the sky.
    void showPhase();

    void onEnable() override;
    void onStart() override;
};

} // namespace fm
