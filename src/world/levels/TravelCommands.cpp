// The player's side of the lifts and the airship: the confirmations that the panels' conversations
// end in, the warning when someone is left behind, and the host's handling of the four trip requests.
// Only the host operates the lifts and the airship; a guest's panel tells it so.
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/levels/AirportEntranceExit.h"
#include "world/levels/MineControls.h"
#include "world/levels/MineEnterExit.h"

namespace fm {
namespace {
bool underGround() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround.get(); }
bool offIsland() { return RealWorldTimeLight::time && RealWorldTimeLight::time->offIsland.get(); }

/// The lift of the level the players are on.
MineEnterExit* liftHere() { return underGround() ? MineEnterExit::mineExit : MineEnterExit::mineEntrance; }
AirportEntranceExit* airshipHere() { return offIsland() ? AirportEntranceExit::exit : AirportEntranceExit::entrance; }
} // namespace

// --- The local player

void CharPickUp::ConfirmUseMineElevator() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    MineEnterExit* lift = liftHere();
    if (!sharer || !lift || !lift->activeInScene() || !lift->checkIfAllPlayersAreInElevator()) {
        startRoutine(warnNoPlayersInLift(), "warnNoPlayersInLift");
        return;
    }
    if (underGround()) {
        sharer->canUseMineControls = false;
        passSpentOnTrip_ = -1;
        CmdGoUpMines();
        return;
    }
    Inventory* pockets = Inventory::instance();
    if (!pockets || pockets->getAmountOfItemInAllSlots(pockets->minePass) < 1) return;
    pockets->removeAmountOfItem(pockets->minePass, 1);
    passSpentOnTrip_ = pockets->minePass;
    sharer->canUseMineControls = false;
    CmdGoDownMines();
}

void CharPickUp::ConfirmUseAirshipTakeOff() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    AirportEntranceExit* airship = airshipHere();
    if (!sharer || !airship || !airship->activeInScene() || !airship->CheckIfAllPlayersAreInAirShip()) {
        startRoutine(warnNoPlayersInLift(), "warnNoPlayersInLift");
        return;
    }
    if (offIsland()) {
        sharer->canUseMineControls = false;
        passSpentOnTrip_ = -1;
        CmdTakeAirShipHome();
        return;
    }
    Inventory* pockets = Inventory::instance();
    if (!pockets || pockets->getAmountOfItemInAllSlots(pockets->boardingPass) < 1) return;
    pockets->removeAmountOfItem(pockets->boardingPass, 1);
    passSpentOnTrip_ = pockets->boardingPass;
    sharer->canUseMineControls = false;
    CmdTakeAirShipOffIsland();
}

Routine CharPickUp::warnNoPlayersInLift() {
    co_await until([] { return !ConversationManager::IsConversationActive(); });
    if (ConversationManager* talk = ConversationManager::manage)
        talk->TalkToNPC(NPCManager::sign.get(), MineControls::conversation("EveryoneIntoTheLift"), false, true);
}

bool CharPickUp::useTravelControlsAhead() { return MineControls::useAhead(object()); }

void CharPickUp::onTripRefused(ConnectionId) {
    // The trip never left: the pass spent on it comes back and the panels answer again.
    if (Inventory* pockets = Inventory::instance(); pockets && passSpentOnTrip_ >= 0)
        pockets->addItemToInventory(passSpentOnTrip_, 1, true);
    passSpentOnTrip_ = -1;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && !sharer->tripUnderWay)
        sharer->canUseMineControls = true;
}

// --- The host

bool CharPickUp::acceptTrip(const char* call, bool fromMine, bool fromVisit, bool byAir) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const char* why = nullptr;
    if (!sharer || !sharer->serverActive())
        why = "no shared world";
    else if (!isLocalPlayer())
        why = "only the host's own player works the lifts and the airship";
    else if (sharer->tripUnderWay)
        why = "a trip is already under way";
    else if (underGround() != fromMine || offIsland() != fromVisit)
        why = "the players are not on the level this trip leaves";
    if (!why) {
        MineEnterExit* lift = liftHere();
        AirportEntranceExit* airship = airshipHere();
        const bool aboard = byAir ? airship && airship->activeInScene() && airship->CheckIfAllPlayersAreInAirShip()
                                  : lift && lift->activeInScene() && lift->checkIfAllPlayersAreInElevator();
        if (!aboard) why = "not every player is aboard";
    }
    if (!why) {
        sharer->tripUnderWay = true;
        passSpentOnTrip_ = -1;
        return true;
    }
    log::info("{} turned down: {}", call, why);
    TargetTripRefused(sender());
    return false;
}

void CharPickUp::hostGoDownMines() {
    if (acceptTrip("CmdGoDownMines", false, false, false)) NetworkMapSharer::Instance->RpcMoveUnderGround();
}

void CharPickUp::hostGoUpMines() {
    if (acceptTrip("CmdGoUpMines", true, false, false)) NetworkMapSharer::Instance->RpcMoveAboveGround();
}

void CharPickUp::hostTakeAirShipOffIsland() {
    if (acceptTrip("CmdTakeAirShipOffIsland", false, false, true)) NetworkMapSharer::Instance->RpcMoveOffIsland();
}

void CharPickUp::hostTakeAirShipHome() {
    if (acceptTrip("CmdTakeAirShipHome", false, true, true)) NetworkMapSharer::Instance->RpcReturnHomeFromOffIsland();
}

} // namespace fm
