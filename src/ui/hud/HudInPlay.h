#pragma once
// HudInPlay: shows the head-up display once this peer is in play (its player exists and the title
// menu is down) and hides it again on the way back to the title.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class HudInPlay : public Behaviour {
public:
    std::vector<Ref<Object>> shown;
    FIELDS(shown)

    void onFrame() override;

private:
    int state_ = -1;
};

} // namespace fm
