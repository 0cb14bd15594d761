#pragma once
// What the tile edits share: the ids and effect numbers they fix, and the host's death step of a tile
// object (its drops), which runs when the host replaces or removes an object.
#include "engine/math/Vec.h"

namespace fm {
class HouseDetails;
}

namespace fm::edits {

/// The mound left where something is buried.
constexpr int kBuriedMound = 30;
/// Effects table numbers: the puff of a placed thing, the dust of worked ground, the rush of new water.
constexpr int kPlaceEffect = 3;
constexpr int kGroundDust = 4;
constexpr int kWaterFill = 18;
/// Heights a tile may take.
constexpr int kLowestHeight = -5, kHighestHeight = 15;

/// True on the host, or when no game is shared (a single scene).
bool actsAsHost();
/// Host: what object `id` leaves when it dies on tile (x, y) with `status`: its drops and its falling
/// remains. The grids still hold the dying object while this runs.
void onDeathServer(int id, int x, int y, int status);
/// The same for an object taken out of a house: its drops fall inside that house.
void onDeathInsideServer(int id, vec3 at, int status, const HouseDetails& house);

} // namespace fm::edits
