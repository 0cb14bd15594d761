#pragma once
// MoveToMineRoof: hangs a mine decoration (roots, stalactites) from the mine's roof. The object is
// placed on its tile like any other; a moment after it is shown it lifts itself to the roof's height,
// keeping its x and z. The short random delay spreads the lifts of a freshly shown chunk over frames.
#include "engine/scene/Behaviour.h"

namespace fm {

class MoveToMineRoof : public Behaviour {
public:
    /// World height of the mine's roof.
    static constexpr float roofHeight = 9.5f;

    void onEnable() override;
    void moveToRoof();
};

} // namespace fm
