#pragma once
// CheckEnterWater: splash and wake for anything that falls into the sea or a river. Placed on dropped
// items, thrown things and animals, it looks every third frame whether its object sits low over a
// water tile: a splash and the tread-water sound on entry, a wake while it stays, the sound again
// when it leaves.
#include "engine/scene/Behaviour.h"

namespace fm {

class CheckEnterWater : public Behaviour {
public:
    bool isInWater = false;
    FIELDS(isInWater)

    void onStart() override;
    /// One look at the water under the object; the routine calls it every third frame.
    void checkWater();

private:
    Routine watch();
};

} // namespace fm
