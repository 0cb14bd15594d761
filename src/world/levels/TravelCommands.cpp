// The player's side of the lifts and the airship: the confirmations that the panels' conversations
// end in, the warning when someone is left behind, the host's handling of the four trip requests, and
// the host's own lift controls. Only the host operates the lifts and the airship; a guest's panel tells
// it so.
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "ui/notifications/NotificationManager.h"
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

/// "A Mine Pass is required!" in the player's language.
std::string passRequired(const InventoryItem* pass) {
    std::string line = TransLoaderHalper::ToTrans("A {0} is required!");
    const std::string name = pass ? TransLoaderHalper::ToTrans(pass->getInvItemName()) : std::string();
    if (const auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, name);
    return line;
}

/// Tells the local player, in its language, why the lift or the airship does not go.
void tellWhyNot(const std::string& line) {
    if (NotificationManager* notices = NotificationManager::manage) notices->createChatNotification(line, true);
}

/// The pass of `id` is missing from the pockets: the player hears of it and nothing leaves.
void tellPassMissing(const Inventory* pockets, int id) {
    tellWhyNot(passRequired(pockets && id >= 0 ? pockets->item(id) : nullptr));
}

/// What a player is told when the host turns its trip down, by reason; empty for "not everyone is
/// aboard", which the sign says in full.
std::string refusalLine(CharPickUp::TripRefusal why) {
    switch (why) {
    case CharPickUp::TripRefusal::UnderWay:
        return "A trip is already under way";
    case CharPickUp::TripRefusal::WrongLevel:
        return "This trip doesn't leave from here";
    case CharPickUp::TripRefusal::NotAboard:
        return {};
    case CharPickUp::TripRefusal::NotYours:
        break;
    }
    return "You can't use this";
}
} // namespace

// --- The local player

void CharPickUp::ConfirmUseMineElevator() {
    const MineEnterExit* lift = liftHere();
    const Inventory* pockets = Inventory::instance();
    confirmTrip(lift && lift->activeInScene() && lift->checkIfAllPlayersAreInElevator(), underGround(),
                pockets ? pockets->minePass : -1, CmdGoUpMines, CmdGoDownMines);
}

void CharPickUp::ConfirmUseAirshipTakeOff() {
    const AirportEntranceExit* airship = airshipHere();
    const Inventory* pockets = Inventory::instance();
    confirmTrip(airship && airship->activeInScene() && airship->CheckIfAllPlayersAreInAirShip(), offIsland(),
                pockets ? pockets->boardingPass : -1, CmdTakeAirShipHome, CmdTakeAirShipOffIsland);
}

void CharPickUp::confirmTrip(bool everyoneAboard, bool away, int pass, Command<>& home, Command<>& out) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !everyoneAboard) {
        startRoutine(warnNoPlayersInLift(), "warnNoPlayersInLift");
        return;
    }
    if (away) {
        sharer->canUseMineControls = false;
        passSpentOnTrip_ = -1;
        home();
        return;
    }
    // The pass may have left the pockets while the panel was talking.
    Inventory* pockets = Inventory::instance();
    if (!pockets || pockets->getAmountOfItemInAllSlots(pass) < 1) {
        tellPassMissing(pockets, pass);
        return;
    }
    pockets->removeAmountOfItem(pass, 1);
    passSpentOnTrip_ = pass;
    sharer->canUseMineControls = false;
    out();
}

Routine CharPickUp::warnNoPlayersInLift() {
    co_await until([] { return !ConversationManager::IsConversationActive(); });
    if (ConversationManager* talk = ConversationManager::manage)
        talk->TalkToNPC(NPCManager::sign.get(), MineControls::conversation("EveryoneIntoTheLift"), false, true);
}

bool CharPickUp::useTravelControlsAhead() { return MineControls::useAhead(object()); }

void CharPickUp::onTripRefused(ConnectionId, std::int32_t why) {
    // The trip never left: the pass spent on it comes back and the panels answer again.
    if (Inventory* pockets = Inventory::instance(); pockets && passSpentOnTrip_ >= 0)
        pockets->addItemToInventory(passSpentOnTrip_, 1, true);
    passSpentOnTrip_ = -1;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && !sharer->tripUnderWay)
        sharer->canUseMineControls = true;
    // The player who pulled the lever is told why nothing moved; a reason this build does not know
    // reads as the plain refusal.
    const auto reason = why >= 0 && why <= static_cast<std::int32_t>(TripRefusal::NotAboard)
                            ? static_cast<TripRefusal>(why)
                            : TripRefusal::NotYours;
    if (reason == TripRefusal::NotAboard)
        startRoutine(warnNoPlayersInLift(), "warnNoPlayersInLift");
    else
        tellWhyNot(TransLoaderHalper::ToTrans(refusalLine(reason)));
}

// --- The host

bool CharPickUp::acceptTrip(std::string_view call, bool fromMine, bool fromVisit, bool byAir) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !sharer->serverActive()) {
        log::info("{} turned down: no shared world", call);
        return false;
    }
    const char* why = nullptr;
    TripRefusal reason = TripRefusal::NotYours;
    if (!isLocalPlayer()) {
        why = "only the host's own player works the lifts and the airship";
    } else if (sharer->tripUnderWay) {
        why = "a trip is already under way";
        reason = TripRefusal::UnderWay;
    } else if (underGround() != fromMine || offIsland() != fromVisit) {
        why = "the players are not on the level this trip leaves";
        reason = TripRefusal::WrongLevel;
    } else {
        MineEnterExit* lift = liftHere();
        AirportEntranceExit* airship = airshipHere();
        const bool aboard = byAir ? airship && airship->activeInScene() && airship->CheckIfAllPlayersAreInAirShip()
                                  : lift && lift->activeInScene() && lift->checkIfAllPlayersAreInElevator();
        if (!aboard) {
            why = "not every player is aboard";
            reason = TripRefusal::NotAboard;
        }
    }
    if (!why) {
        sharer->tripUnderWay = true;
        passSpentOnTrip_ = -1;
        return true;
    }
    log::info("{} turned down: {}", call, why);
    TargetTripRefused(sender(), static_cast<std::int32_t>(reason));
    return false;
}

void CharPickUp::hostGoDownMines() {
    if (acceptTrip(CmdGoDownMines.name(), false, false, false)) NetworkMapSharer::Instance->RpcMoveUnderGround();
}

void CharPickUp::hostGoUpMines() {
    if (acceptTrip(CmdGoUpMines.name(), true, false, false)) NetworkMapSharer::Instance->RpcMoveAboveGround();
}

void CharPickUp::hostTakeAirShipOffIsland() {
    if (acceptTrip(CmdTakeAirShipOffIsland.name(), false, false, true)) NetworkMapSharer::Instance->RpcMoveOffIsland();
}

void CharPickUp::hostTakeAirShipHome() {
    if (acceptTrip(CmdTakeAirShipHome.name(), false, true, true))
        NetworkMapSharer::Instance->RpcReturnHomeFromOffIsland();
}

// --- The host's own lift controls

namespace {
/// Whether the host's controls may send `lift` now: only the host works them, once at a time, and only
/// with every player inside (`everyoneIn` tells them so otherwise).
bool liftMayGo(const NetworkMapSharer& sharer, const MineEnterExit* lift, const char* everyoneIn) {
    if (!sharer.serverActive()) {
        tellWhyNot(TransLoaderHalper::ToTrans("You can't use this"));
        return false;
    }
    if (!sharer.canUseMineControls || sharer.tripUnderWay) return false;
    if (!lift || !lift->checkIfAllPlayersAreInElevator()) {
        tellWhyNot(TransLoaderHalper::ToTrans(everyoneIn));
        return false;
    }
    return true;
}
} // namespace

void NetworkMapSharer::tryAndMoveUnderGround() {
    if (!liftMayGo(*this, MineEnterExit::mineEntrance, "Everyone must be in lift")) return;
    Inventory* pockets = Inventory::instance();
    if (!pockets || pockets->getAmountOfItemInAllSlots(pockets->minePass) < 1) {
        tellPassMissing(pockets, pockets ? pockets->minePass : -1);
        return;
    }
    pockets->removeAmountOfItem(pockets->minePass, 1);
    canUseMineControls = false;
    tripUnderWay = true;
    RpcMoveUnderGround();
}

void NetworkMapSharer::tryAndMoveAboveGround() {
    if (!liftMayGo(*this, MineEnterExit::mineExit, "All players must be in lift")) return;
    canUseMineControls = false;
    tripUnderWay = true;
    RpcMoveAboveGround();
}

} // namespace fm
