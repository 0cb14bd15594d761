/*
 * Works out how far each price tag must move to stay clear of the others on screen. Tags are taken
 * nearest first; each is slid or lifted past the boxes already placed, then becomes a box that
 * farther tags must clear.
 */
#include "trade/shop/StallTagLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fm::stalltags {

std::vector<glm::vec2> shifts(const std::vector<Spot>& spots) {
    std::vector<std::size_t> order(spots.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return spots[a].depth < spots[b].depth; });

    struct Box {
        float left, right, bottom, top;
    };
    std::vector<Box> placed;
    placed.reserve(spots.size());
    std::vector<glm::vec2> shift(spots.size(), glm::vec2(0));
    for (std::size_t i : order) {
        const Spot& s = spots[i];
        float slide = 0;
        float bottom = s.foot.y;
        // A tag slides at most twice, so it cannot swing between two neighbours for ever; each lift
        // clears one placed tag for good (the tag only ever moves up), so this ends.
        int slidesLeft = 2;
        // Moving off one box can run into another already checked, so the scan repeats until a
        // full pass moves nothing.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Box& b : placed) {
                const float left = s.foot.x + slide - s.size.x * 0.5f, right = left + s.size.x;
                const bool across = left < b.right + kGap && right > b.left - kGap;
                const bool upDown = bottom < b.top + kGap && bottom + s.size.y > b.bottom - kGap;
                if (!across || !upDown) continue;
                const float toRight = b.right + kGap - left, toLeft = right - (b.left - kGap);
                // The total slide from the foot, so two slides together still keep within kSlide.
                // With a placed tag spanning -20 to 20 and a new one 40 wide at foot x 32, toRight
                // is 23 - 12 = 11 and it slides; at x 30 it is 13 and it is lifted.
                const float aside = toRight < toLeft ? slide + toRight : slide - toLeft;
                if (slidesLeft > 0 && std::abs(aside) <= kSlide) {
                    slide = aside;
                    --slidesLeft;
                } else {
                    bottom = b.top + kGap;
                }
                moved = true;
            }
        }
        shift[i] = {slide, bottom - s.foot.y};
        const float left = s.foot.x + slide - s.size.x * 0.5f;
        placed.push_back({left, left + s.size.x, bottom, bottom + s.size.y});
    }
    return shift;
}

} // namespace fm::stalltags
