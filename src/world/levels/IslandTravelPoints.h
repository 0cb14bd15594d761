#pragma once
// Where the island's ways off it stand: the mine's entrance lift and the airship's mast, both set a
// short walk from the arrival dock when the island is generated. Every peer generates the same island,
// so the search uses nothing but the island's own layers.
#include "engine/math/Vec.h"

namespace fm {

/// Places the mine entrance and the airship mast near the dock.
void placeIslandTravelPoints(ivec2 dock);

/// Places one travel point near the dock: on open, level land when there is some within 60 tiles,
/// else on the nearest square within 120 tiles that can be cleared and levelled and is reached on
/// foot from the dock. Its origin tile, or (-1, -1) when the island has no such land at all.
ivec2 placeTravelPoint(int objectId, ivec2 dock, int edge);

/// The nearest spot to `from`, at least `nearest` and at most `farthest` tiles away, where the object
/// fits on level, dry, open land at least `edge` tiles from every side; (-1, -1) when none.
ivec2 findTravelPointSpot(int objectId, ivec2 from, int nearest, int farthest, int edge);

} // namespace fm
