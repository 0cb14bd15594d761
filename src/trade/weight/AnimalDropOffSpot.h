#pragma once
// AnimalDropOffSpot: a place things are delivered to by putting them down on it. The weighing scale
// is one of the sell-by-weight kind: on the host, a thing sold by weight that comes to rest on it,
// with a player who carried it there, is offered for sale on every peer (the seller's peer holds the
// talk with the keeper of the place). A scale stands beside the front of each shop that weighs goods.
// The trapper's pen is of the other kind: a trap crate put down in it is delivered, and its carrier
// is paid by letter.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class Collider;

class AnimalDropOffSpot : public Behaviour {
public:
    enum class depositType : int { AnimalTrap = 0, SellByWeight = 1 };

    depositType dropOffType = depositType::SellByWeight;
    /// The place whose keeper buys what is put here (a resident schedule location).
    int foundInLocation = 3;
    /// Only lines things up; takes nothing.
    bool lineUpOnly = false;
    FIELDS(dropOffType, foundInLocation, lineUpOnly)

    /// Sets a scale beside the front of a shop building view, for the shops that weigh goods; once.
    static void placeBeside(Object& buildingView, const std::string& shopFloor);
    /// The keeper's place of the shops that weigh goods, by their floor; -1 for the others.
    static int scaleKeeperOf(const std::string& shopFloor);
    /// Makes the trapper's drop-off pen at a place, facing its open side along `facing`.
    static Object* placeTrapDropOff(Object* parent, vec3 at, quat facing);

    void onTriggerEnter(Collider& other) override;
    /// A thing carried onto the scale and put down there counts once it rests, not while in the hands.
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    /// The things already offered while they lie here, by network id.
    std::vector<std::uint32_t> offered_;
    void offer(Collider& other);
    void deliverCrate(Collider& other);
};

} // namespace fm
