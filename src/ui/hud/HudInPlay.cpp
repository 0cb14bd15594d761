#include "ui/hud/HudInPlay.h"

#include "engine/scene/Registry.h"
#include "ui/journal/MenuButtonsTop.h"

namespace fm {

void HudInPlay::onFrame() {
    const int playing = MenuButtonsTop::inPlay() ? 1 : 0;
    if (playing == state_) return;
    state_ = playing;
    for (const Ref<Object>& o : shown)
        if (o) o->setActive(playing == 1);
}

REGISTER_BEHAVIOUR(HudInPlay)

} // namespace fm
