#pragma once
// The animal shop's two marks. SpawnFarmAnimalPos is where the boxes of bought animals appear: the
// shop's mark while the shop is there, a market stand's mark only when no other is set.
// FarmAnimalBoxChecker looks for animal boxes in a box-shaped area: the buy window asks whether a
// bought animal still waits in the shop, and a checker with a place to move them to tidies the boxes
// left in its area there each morning.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class SpawnFarmAnimalPos : public Behaviour {
public:
    bool isMarketPlace = false;
    FIELDS(isMarketPlace)

    void onEnable() override;
    void onDisable() override;
};

class FarmAnimalBoxChecker : public Behaviour {
public:
    /// The layers loose carried objects lie on.
    std::uint32_t carryableLayer = 1u << 6;
    /// Where the boxes found go at the day change; none leaves them.
    Ref<Object> moveToIfFound;
    /// Half the area's extent on each axis, about the checker's place.
    vec3 size{4, 2, 4};
    FIELDS(carryableLayer, moveToIfFound, size)

    /// Whether an animal box lies in the area; with `moveBox` every box found is moved to
    /// `moveToIfFound` and rests at its height.
    bool checkMyBox(bool moveBox);
    bool checkIfAnimalIsInBuilding() { return checkMyBox(false); }
    void endOfDayAnimalCheckAndMove();

    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t dayChange_ = 0;
};

} // namespace fm
