#pragma once
// GlintingGround: on a chunk view. Glinting sand sparkles: flecks of light twinkle over each of the
// chunk's glinting tiles a few times a second, and now and then one flares into a bright star, while
// the camera is near enough to see it. A look only: it draws from a generator of its own and changes
// nothing.
#include "engine/scene/Behaviour.h"

namespace fm {

class GlintingGround : public Behaviour {
public:
    /// How near the camera must be for the sand to be seen winking.
    static constexpr float kSeenWithin = 30;
    /// Seconds between two twinkles on one glinting tile, on average.
    static constexpr float kTwinkleEvery = 0.3f;
    /// The glinting tiles of the chunk shown, as tile coordinates, found afresh at each wink.
    static int glintsInChunk(int chunkX, int chunkY, int* firstX = nullptr, int* firstY = nullptr, int pick = 0);

    void onFrame() override;

private:
    float wait_ = 0;
};

} // namespace fm
