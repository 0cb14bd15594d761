#include "ui/looks/UiCurve.h"

namespace fm {

float UiCurve::evaluate(float time) const {
    if (keys.empty()) return time;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const glm::vec2 a = keys[i - 1], b = keys[i];
        if (time > b.x) continue;
        const float span = b.x - a.x;
        const float t = span > 0 ? (time - a.x) / span : 1;
        // Smooth between keys: flat at each key, so peaks read as overshoots rather than corners.
        const float s = t * t * (3 - 2 * t);
        return a.y + (b.y - a.y) * s;
    }
    return keys.back().y;
}

} // namespace fm
