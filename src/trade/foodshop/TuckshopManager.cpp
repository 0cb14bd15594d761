/*
 * Keeps the food shop's seat flags and its special as synchronised values and passes their changes
 * on to what shows them. The host side fills the flags and draws the special; the change hooks
 * then update the seats, the keeper's first answer and the menu board. A seat and its flag can
 * turn up in either order, because both connecting a seat and changing a flag refresh the seat.
 */
#include "trade/foodshop/TuckshopManager.h"

#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "residents/NPCDetails.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationObject.h"
#include "trade/foodshop/TuckshopSeat.h"

namespace fm {

REGISTER_BEHAVIOUR(TuckshopManager)
REGISTER_BEHAVIOUR(TuckshopSeat)

TuckshopManager* TuckshopManager::manage = nullptr;

void TuckshopManager::onCreate() {
    manage = this;
    // connectSeatToId refuses ids beyond this size, so the list must be sized before seats
    // connect. A negative seatCount gives an empty list.
    seats.assign(static_cast<std::size_t>(std::max(0, seatCount)), nullptr);
}

void TuckshopManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

void TuckshopManager::onStartServer() {
    // Counting from the present size adds only the missing flags, so a second start does not
    // double them.
    for (std::size_t i = someoneInSeat.size(); i < seats.size(); ++i) someoneInSeat.add(0);
    setSpecialItem();
}

void TuckshopManager::onStartClient() {
    // Runs the hooks by hand for values already present, so the display need not wait for the next
    // change.
    for (int i = 0; i < someoneInSeat.size(); ++i) OnSeatChange(ListOp::Add, i);
    OnSpecialItemChange(specialItemId, specialItemId);
}

std::vector<int> TuckshopManager::specialCandidates() {
    std::vector<int> out;
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return out;
    for (int id = 0; id < static_cast<int>(pockets->allItems.size()); ++id) {
        const InventoryItem* item = pockets->item(id);
        if (item && pockets->isRealItem(id) && item->consumeable && !item->isUniqueItem && !item->isOneOfKindUniqueItem)
            out.push_back(id);
    }
    return out;
}

void TuckshopManager::setSpecialItem() {
    const std::vector<int> candidates = specialCandidates();
    // With nothing to draw from, the earlier special stays.
    if (candidates.empty()) return;
    const int pick = Random::range(0, static_cast<int>(candidates.size()));
    specialItemId = candidates[static_cast<std::size_t>(pick)];
}

void TuckshopManager::sitInSeat(int seatId) {
    if (validSeat(seatId)) someoneInSeat.set(seatId, 1);
}

void TuckshopManager::getUpFromSeat(int seatId) {
    if (validSeat(seatId)) someoneInSeat.set(seatId, 0);
}

// An id outside the flags counts as taken, so callers need no range check of their own.
bool TuckshopManager::isSeatTaken(int seatId) const { return !validSeat(seatId) || someoneInSeat[seatId] != 0; }

void TuckshopManager::connectSeatToId(TuckshopSeat* seat) {
    if (!seat || seat->mySeatId < 0 || seat->mySeatId >= static_cast<int>(seats.size())) return;
    seats[static_cast<std::size_t>(seat->mySeatId)] = seat;
    // The flag may not exist yet; the seat is then refreshed when OnSeatChange runs for it.
    if (validSeat(seat->mySeatId)) seat->updateTheSeat(someoneInSeat[seat->mySeatId] != 0);
}

void TuckshopManager::disconnectSeat(TuckshopSeat* seat) {
    // Matched by pointer, not id, so a seat whose place another has taken over does not remove its
    // successor.
    for (TuckshopSeat*& s : seats)
        if (s == seat) s = nullptr;
}

void TuckshopManager::OnSpecialItemChange(const int&, const int& newId) {
    changeSpecialItemBoard.raise();
    // The keeper's first answer names the special.
    const NPCDetails* keeper = NPCDetails::get(keeperNpc);
    ConversationObject* talk = keeper ? ConversationAssets::get(keeper->keeperConvos) : nullptr;
    if (talk && !talk->targetResponses.empty()) talk->targetResponses.front().talkingAboutItem = newId;
}

void TuckshopManager::OnSeatChange(ListOp op, int seatNo) {
    // After a clear or a removal the index no longer names the flag that changed.
    if (op == ListOp::Clear || op == ListOp::RemoveAt) return;
    if (seatNo < 0 || seatNo >= static_cast<int>(seats.size()) || !validSeat(seatNo)) return;
    if (TuckshopSeat* seat = seats[static_cast<std::size_t>(seatNo)]) seat->updateTheSeat(someoneInSeat[seatNo] != 0);
}

void TuckshopSeat::updateTheSeat(bool isSeatFull) {
    seatFull = isSeatFull;
    if (seatPoint) seatPoint->setActive(!isSeatFull);
}

void TuckshopSeat::onEnable() {
    if (TuckshopManager::manage) TuckshopManager::manage->connectSeatToId(this);
}

void TuckshopSeat::onDisable() {
    if (TuckshopManager::manage) TuckshopManager::manage->disconnectSeat(this);
}

} // namespace fm
