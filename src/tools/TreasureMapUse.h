#pragma once
// TreasureMapUse: on a held treasure map. Its holder reads it with Use. The map was drawn of some other
// shore, so read at home it only says so and stays in the pockets; read on the visiting island it
// shows where the treasure lies: the host buries it there and marks it on every map, and the map,
// its secret told, is used up.
#include "engine/scene/Behaviour.h"

namespace fm {

class CharMovement;

class TreasureMapUse : public Behaviour {
public:
    static constexpr const char* kTag = "treasure_map";

    Ref<CharMovement> myChar;

    /// Reads the map, on the holder's own peer.
    void openTreasureMap();

    void onCreate() override;
    void onFrame() override;

private:
    bool wasUsing_ = false;
};

} // namespace fm
