#pragma once
// OpenBluePrint: on a held blueprint or treasure map, read with Use on the holder's own peer.
// A blueprint teaches one plan the player has not yet learnt (and could not learn another way),
// through the received-items window, and is used up; with nothing left to teach it says so and stays
// in the pockets. A treasure map was drawn of some other shore: read at home it only says so and stays;
// read on the visiting island the host buries the treasure there and marks it on every map, and the
// map, its secret told, is used up.
#include "engine/scene/Behaviour.h"
#include "tools/HeldItemUse.h"

namespace fm {

class CharMovement;

class OpenBluePrint : public Behaviour {
public:
    Ref<CharMovement> myChar;
    bool isTreasureMap = false;

    /// Reads the blueprint or the map, on the holder's own peer.
    void openBluePrintMenu();

    void onCreate() override;
    void onFrame() override;

private:
    void readTreasureMap();
    void readBluePrint();
    HeldUseButton use_;
};

} // namespace fm
