#pragma once
// What a working vehicle gathers as it goes: the harvester's fruit and vegetables, the ride-on mower's
// grass seeds. The driver's peer picks them up as the driver's own hand would.
#include <functional>

namespace fm {

class Object;
struct InventoryItem;

/// Every item lying on `dropLayer` within five units of the point two ahead of the vehicle, for which
/// `wanted` holds, goes to the local player's pockets (a full pocket shows its notice instead).
void sweepUpAhead(const Object& vehicle, unsigned dropLayer, const std::function<bool(const InventoryItem&)>& wanted);

} // namespace fm
