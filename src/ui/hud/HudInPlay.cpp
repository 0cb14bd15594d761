#include "ui/hud/HudInPlay.h"

#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "town/TownManager.h"
#include "ui/journal/MenuButtonsTop.h"

namespace fm {

bool HudInPlay::heldForArrival() {
    if (Network::isHost() || !Network::isActive()) return !TownManager::journalUnlocked();
    return TownManager::firstConnectPending();
}

void HudInPlay::onFrame() {
    // 0: out of play; 1: in play, the journal not yet handed over; 2: in play with the journal.
    const int state = !MenuButtonsTop::inPlay() ? 0 : heldForArrival() ? 1 : 2;
    if (state == state_) return;
    state_ = state;
    for (const Ref<Object>& o : shown)
        if (o) o->setActive(state > 0);
    // The journal's window hides the display while it is open and brings it back on closing.
    const MenuButtonsTop* journal = MenuButtonsTop::menu;
    const bool journalOpen = journal && journal->subMenuOpen;
    for (const Ref<Object>& o : shownWithJournal)
        if (o && !(state == 2 && journalOpen)) o->setActive(state == 2);
}

REGISTER_BEHAVIOUR(HudInPlay)

} // namespace fm
