#pragma once
// Things in the world that show by the clock: ChangeOverDay shows one of its objects for each band of
// hours (a shop's "open" board by day, a lantern by night), TimeBasedEnableAndDisable shows its objects
// on one weekday and hides them on the others (a market stall on market day).
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <vector>

namespace fm {

class Object;

class ChangeOverDay : public Behaviour {
public:
    std::vector<Ref<Object>> objectsToShow;
    /// The hour up to which each object shows, one per object.
    std::vector<int> hourShownUpTo;
    FIELDS(objectsToShow, hourShownUpTo)

    /// Which object shows at `hour` (0 counts as 24, the end of the day); -1 for none.
    static int bandFor(int hour, const std::vector<int>& hourShownUpTo);
    void showForHour(int hour);

    void onEnable() override;

private:
    Routine checkEverySecond();
};

class TimeBasedEnableAndDisable : public Behaviour {
public:
    int dayToShow = 1;
    std::vector<Ref<Object>> showOnCorrectDay, showOnIncorrectDay;
    FIELDS(dayToShow, showOnCorrectDay, showOnIncorrectDay)

    void showForDay(int weekday);

    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t listening_ = 0;
};

} // namespace fm
