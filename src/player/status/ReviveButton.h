#pragma once
// ReviveButton: the button of the revive window. Pressing it wakes the fainted player by themselves.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class ReviveButton : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

private:
    Subscription clicked_ = 0;
};

} // namespace fm
