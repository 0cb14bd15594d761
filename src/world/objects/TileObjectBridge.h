#pragma once
// TileObjectBridge: the part of a bridge's view that lays its deck. A bridge is one object whatever its
// length; the view lays its pieces along its own -z, a tile each: a bank piece at each end, then the
// second row from each bank (the deck where it meets the landing, on its piers), and middle deck
// between; each has a walkable top level with the banks, so players cross water on foot.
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
    /// The near bank and the second row after it, on the origin tile and the next; the far bank and the
    /// second row before it, at the bridge's other end; the middle pieces between, made up to the
    /// longest bridge and shown as many as the length asks.
    Object *bridgeStart = nullptr, *bridge2nd = nullptr, *bridgeEnd = nullptr, *bridge2ndEnd = nullptr;
    std::vector<Object*> bridgeMiddle;

    /// Makes the pieces of a bridge row once (up to the longest bridge); they are shown per length.
    void buildPieces(const TileObjectSettings& rules);
    /// Shows the pieces of a bridge `length` tiles long (both banks included), hides the rest.
    void setUpBridge(int length);
};

} // namespace fm
