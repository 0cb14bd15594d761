#pragma once
// Where the island's ways off it stand: the mine's entrance lift and the airship's mast, both set a
// short walk from the arrival dock when the island is generated. Every peer generates the same island,
// so the search uses nothing but the island's own layers.
#include "engine/math/Vec.h"

namespace fm {

/// Places the mine entrance and the airship mast near the dock; a spot that is not found is skipped.
void placeIslandTravelPoints(ivec2 dock);

/// The nearest spot to `from`, at least `nearest` and at most `farthest` tiles away, where the object
/// fits on level, dry, open land at least `edge` tiles from every side; (-1, -1) when none.
ivec2 findTravelPointSpot(int objectId, ivec2 from, int nearest, int farthest, int edge);

} // namespace fm
