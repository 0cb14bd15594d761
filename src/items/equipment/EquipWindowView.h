#pragma once
// EquipWindowView: the worn slots' panel beside the open pockets. It makes a slot view for each of
// the six worn slots, opens the watch when the pockets open, runs it each frame while open and keeps
// the miner's helmet burning whether or not the panel shows.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class EquipWindowView : public Behaviour {
public:
    /// The panel shown with the pockets, and the grid the six slots go into.
    Ref<Object> slotWindow, grid;
    FIELDS(slotWindow, grid)

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
};

} // namespace fm
