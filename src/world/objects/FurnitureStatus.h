#pragma once
// FurnitureStatus: shows which seats of a piece of furniture are taken. Its tile's status is the sum of
// the taken seats (1 the first, 2 the second); while anyone is in it, a bed's `cover` part is drawn up
// and its `noCover` part (the turned-down blanket) is put away. Seat markers, where a model has parts
// named `seat1` and `seat2`, show while their seat is free, and never on furniture standing in water.
#include "engine/scene/Behaviour.h"

namespace fm {

class Model;

class FurnitureStatus : public Behaviour {
public:
    Ref<Object> seatPosition1, seatPosition2, cover, noCover;
    int showingX = 0, showingY = 0;
    FIELDS(showingX, showingY)

    /// A model with any of the parts this look shows and hides.
    static bool wantsParts(const Model& model);
    /// Takes those parts from a view spawned with its parts.
    void fitTo(Object& shown);
    /// Shows the status of island tile (x, y).
    void updateOnTileStatus(int newX, int newY);
    static void enableSeat(Ref<Object>& seat);
    static void disableSeat(Ref<Object>& seat);
};

} // namespace fm
