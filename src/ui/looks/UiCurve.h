#pragma once
// UiCurve: a shape over 0..1 that the interface's small animations follow (a window popping open, a
// button swelling on hover). Keys are (time, value) pairs sorted by time, joined smoothly; values are
// not clamped, so a key above 1 gives an overshoot. Outside the keys the end values hold.
#include "engine/core/Fields.h"

#include <glm/vec2.hpp>

#include <vector>

namespace fm {

struct UiCurve {
    std::vector<glm::vec2> keys;
    FIELDS(keys)

    float evaluate(float time) const;
};

} // namespace fm
