#pragma once
// HudInPlay: shows the head-up display once this peer is in play (its player exists and the title
// menu is down) and hides it again on the way back to the title. The parts that speak of the journal,
// the day and the player's own state wait, on a new island, until the arrival hands the journal over:
// the flight and the welcome are seen without buttons, tasks or a clock that has not started.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class HudInPlay : public Behaviour {
public:
    /// Shown whenever this peer is in play.
    std::vector<Ref<Object>> shown;
    /// Shown in play once the journal is in the player's hands.
    std::vector<Ref<Object>> shownWithJournal;
    FIELDS(shown, shownWithJournal)

    /// Whether the journal's part of the display is held back: on the peer that flies in, until
    /// the journal is handed over; on a guest, while the host's arrival is still under way.
    static bool heldForArrival();

    void onFrame() override;

private:
    int state_ = -1;
};

} // namespace fm
