#pragma once
// Decorations that come out for the shop anniversary week: bunting, a banner, a cake on the counter.
// SpecialEventObjects shows its objects while the week runs and hides them the rest of the year; it
// looks again each time it is enabled (going into the shop, the view coming near) and at each new day.
// SpecialNotificationOnEnable puts a line in the side list of notices when its object appears, so a
// decoration can say what it is for; the same line already showing is replaced, not repeated.
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class SpecialEventObjects : public Behaviour {
public:
    std::vector<Ref<Object>> eventObjects;
    FIELDS(eventObjects)

    /// Shows or hides every object for the week as it stands now.
    void refresh();

    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t daySubscription_ = 0;
};

class SpecialNotificationOnEnable : public Behaviour {
public:
    /// The line shown (translated when shown).
    std::string message;
    FIELDS(message)

    void onEnable() override;
};

} // namespace fm
