#pragma once
// Whether players stand aboard a lift or an airship: inside an upright box round its floor.
#include "engine/math/Vec.h"

#include <optional>

namespace fm {

class Object;

/// The centre of a multi-tile object's footprint in its view's own space (tile centres lie 2 apart).
vec3 footprintCentre(const Object& view);

/// The world centre of the footprint of the multi-tile object whose origin is at a tile, on the
/// active level, raised `above` its origin's height; empty when no multi-tile object starts there.
std::optional<vec3> footprintCentreOnMap(ivec2 origin, float above);

/// A point inside the box of these half extents about a centre (unrotated).
bool insideBox(vec3 point, vec3 centre, vec3 halfExtents);
/// Every connected player stands inside the box.
bool everyPlayerInside(vec3 centre, vec3 halfExtents);

} // namespace fm
