#include "town/FirstConnectAirShip.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"
#include "residents/NPCManager.h"

namespace fm {

namespace {
/// The town guide greets newcomers at the harbour.
constexpr int kGuide = 6;
} // namespace

FirstConnectAirShip* FirstConnectAirShip::connect = nullptr;

void FirstConnectAirShip::startArrival() {
    notBuiltYet("fly the first player in by airship, greet them at the harbour, then unlock the journal "
                "and start the clock; until then the player begins on the starting dock");
    // A new island's guide is there from the first morning: asked and moved in, waiting by the dock
    // where the newcomer lands (it introduces itself when first talked to). An island that has it
    // already (a loaded one) is left alone.
    NPCManager* roster = NPCManager::manage;
    NPCStatus* guide = NPCManager::status(kGuide);
    if (!roster || !guide || guide->hasMovedIn) return;
    notBuiltYet("the arrival's greeting at the harbour moves the guide in; until then the guide waits at the dock");
    guide->hasAskedToMoveIn = true;
    roster->moveInNPC(kGuide);
}

REGISTER_BEHAVIOUR(FirstConnectAirShip)

} // namespace fm
