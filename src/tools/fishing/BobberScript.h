#pragma once
// The rod's two small parts. BobberScript sits on the cast bobber: its animations (landing, a nibble,
// a bite) call it for their splashes and plops, and it is how a fish in the water finds the rod whose
// bait it is looking at. LimitBobberDummy keeps the dummy bobber that dangles from the rod's tip while
// nothing is cast within a short reach of the tip.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "tools/fishing/FishingRodCastAndReel.h"

#include <string>
#include <vector>

namespace fm {

class BobberScript : public Behaviour {
public:
    /// Sharks take this bobber (the iron rod's).
    bool catchSharks = false;
    Ref<FishingRodCastAndReel> connectedToRod;
    /// Named sound of the bobber landing on water.
    std::string waterBloop = "bobberPlop";
    FIELDS(catchSharks, connectedToRod, waterBloop)

    /// Every bobber out on this peer, for the fish that look for bait.
    static const std::vector<BobberScript*>& all();

    void bobberLandInWater();
    /// The bite: a plop and a ring of splashes, twice in quick succession.
    void bobberSmallBloop();
    void bobberFakeBloop();
    bool onAnimationEvent(std::string_view name, int argument) override;

    void onEnable() override;
    void onDisable() override;

private:
    Routine splashDelay();
};

class LimitBobberDummy : public Behaviour {
public:
    /// How far the dummy may hang from the tip.
    static constexpr float reach = 3;
    Ref<Object> rodsEnd;
    FIELDS(rodsEnd)
    void onLateFrame() override;

private:
    vec3 velocity_{0};
};

} // namespace fm
