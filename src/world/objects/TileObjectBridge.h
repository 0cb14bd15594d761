#pragma once
// TileObjectBridge: the part of a bridge's view that lays its deck. A bridge is one object whatever its
// length; the view builds a piece per tile along its own -z, a bank piece at each end and deck between,
// each with a walkable top level with the banks, so players cross water on foot.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

struct TileObjectSettings;

class TileObjectBridge : public Behaviour {
public:
    /// The pieces' sideways offset from the origin tile's centre.
    float xDif = 0;
    /// The length last laid out.
    int length = 0;

    /// Makes the pieces of a bridge row once (up to the longest bridge); they are shown per length.
    void buildPieces(const TileObjectSettings& rules);
    /// Shows the pieces of a bridge `length` tiles long (both banks included), hides the rest.
    void setUpBridge(int length);

private:
    std::vector<Object*> ends_, decks_;
};

} // namespace fm
