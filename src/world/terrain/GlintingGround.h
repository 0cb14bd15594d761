#pragma once
// GlintingGround: on a chunk view. Now and then one tile of glinting sand in the chunk winks in the
// sun, a few tiny stars flaring just above the sand, while the camera is near enough to see it. A look
// only: it draws from a generator of its own and changes nothing.
#include "engine/scene/Behaviour.h"

namespace fm {

class GlintingGround : public Behaviour {
public:
    /// How near the camera must be for the sand to be seen winking.
    static constexpr float kSeenWithin = 30;
    /// The glinting tiles of the chunk shown, as tile coordinates, found afresh at each wink.
    static int glintsInChunk(int chunkX, int chunkY, int* firstX = nullptr, int* firstY = nullptr, int pick = 0);

    void onFrame() override;

private:
    float wait_ = 0;
};

} // namespace fm
