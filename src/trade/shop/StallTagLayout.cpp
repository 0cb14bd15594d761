#include "trade/shop/StallTagLayout.h"

#include <algorithm>
#include <numeric>

namespace fm::stalltags {

std::vector<float> lifts(const std::vector<Spot>& spots) {
    std::vector<std::size_t> order(spots.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return spots[a].depth < spots[b].depth; });

    struct Box {
        float left, right, bottom, top;
    };
    std::vector<Box> placed;
    placed.reserve(spots.size());
    std::vector<float> lift(spots.size(), 0.0f);
    for (std::size_t i : order) {
        const Spot& s = spots[i];
        const float left = s.foot.x - s.size.x * 0.5f, right = s.foot.x + s.size.x * 0.5f;
        float bottom = s.foot.y;
        // Each lift clears one placed tag for good (the tag only ever moves up), so this ends
        // within as many rounds as there are placed tags.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Box& b : placed) {
                const bool across = left < b.right + kGap && right > b.left - kGap;
                const bool upDown = bottom < b.top + kGap && bottom + s.size.y > b.bottom - kGap;
                if (across && upDown) {
                    bottom = b.top + kGap;
                    moved = true;
                }
            }
        }
        lift[i] = bottom - s.foot.y;
        placed.push_back({left, right, bottom, bottom + s.size.y});
    }
    return lift;
}

} // namespace fm::stalltags
