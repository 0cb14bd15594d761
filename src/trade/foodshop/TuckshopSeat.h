#pragma once
// TuckshopSeat: one seat of the food shop. Its id is its place in the shop's list of seats; a taken
// seat hides its seat point, so nobody else can sit there.
#include "engine/scene/Behaviour.h"

namespace fm {

class TuckshopSeat : public Behaviour {
public:
    int mySeatId = 0;
    /// The point a sitter is drawn onto; hidden while the seat is taken.
    Ref<Object> seatPoint;
    FIELDS(mySeatId, seatPoint)

    bool seatFull = false;
    void updateTheSeat(bool isSeatFull);

    void onEnable() override;
    void onDisable() override;
};

} // namespace fm
