#pragma once
// TuckshopManager: the food shop's shared state, kept by the host: today's special, the one dish the
// shop buys from players (its keeper and its menu board talk about it), and which of its seats are
// taken. The special is drawn afresh each morning and at every start, never saved; seat states are
// not saved either. Each seat writes itself into the list of seats as it is enabled and shows itself
// taken or free from the shared flags.
#include "engine/core/Event.h"
#include "engine/net/SyncList.h"
#include "engine/net/SyncVar.h"

#include <cstdint>
#include <vector>

namespace fm {

class TuckshopSeat;

class TuckshopManager : public NetworkBehaviour {
public:
    static TuckshopManager* manage;
    /// The food shop's keeper is resident 12.
    static constexpr int keeperNpc = 12;

    /// How many seats the shop has; each seat's id is its place in this list.
    int seatCount = 4;
    FIELDS(seatCount)

    std::vector<TuckshopSeat*> seats;
    /// One flag per seat, set while it is taken (bytes: a list of bools cannot lend out its elements).
    SyncList<std::uint8_t> someoneInSeat{this, &TuckshopManager::OnSeatChange};
    SyncVar<int> specialItemId{this, -1, &TuckshopManager::OnSpecialItemChange};
    /// Raised when the special changes.
    Event<> changeSpecialItemBoard;

    /// Host: picks today's special among the ordinary dishes of the catalogue.
    void setSpecialItem();
    /// The dishes the special is drawn from, in catalogue order: consumables neither unique nor
    /// one of a kind.
    static std::vector<int> specialCandidates();
    /// Host: a seat is taken or freed. Ids that name no seat are ignored.
    void sitInSeat(int seatId);
    void getUpFromSeat(int seatId);
    /// A seat that cannot be sat on now: taken, or not a seat of this shop (a resident without a seat
    /// never sits).
    bool isSeatTaken(int seatId) const;
    /// A seat registers as it is enabled and takes on the shared flag at once.
    void connectSeatToId(TuckshopSeat* seat);
    void disconnectSeat(TuckshopSeat* seat);

    void OnSpecialItemChange(const int& oldId, const int& newId);
    void OnSeatChange(ListOp op, int seatNo);

    void onCreate() override;
    void onDestroy() override;
    void onStartServer() override;
    void onStartClient() override;

private:
    bool validSeat(int seatId) const { return seatId >= 0 && seatId < someoneInSeat.size(); }
};

} // namespace fm
