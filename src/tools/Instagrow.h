#pragma once
// Instagrow: on a held pinch of growth powder. At the pour's hit moment the holder's own peer sprinkles
// it on the crop in front: a crop still growing (one that needs tilled soil and is not yet ripe) is
// asked of the host to grow on by one to three stages, and one pinch is used up. Anything else (a ripe
// crop, a tree, bare ground, a tile still waiting for the host) takes nothing.
#include "engine/scene/Behaviour.h"
#include "tools/HeldItemUse.h"

namespace fm {

class Instagrow : public Behaviour {
public:
    Ref<CharMovement> myChar;

    /// The pour's hit moment.
    void doDamageNow();
    /// The tile holds a crop that the powder can still grow.
    static bool growsHere(int x, int y);

    void onCreate() override;
};

} // namespace fm
