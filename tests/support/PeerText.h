#pragma once
// Points carried between the peers of a scenario as text: settings a parent hands its children and
// values a child reports back are strings, so a point goes as "x y z".
#include "engine/math/Vec.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace fm::test {

inline std::string text(vec3 v) { return fmt::format("{} {} {}", v.x, v.y, v.z); }

/// The point written by `text`; the origin for text that holds none.
inline vec3 parse(const std::string& s) {
    vec3 v(0);
    std::sscanf(s.c_str(), "%f %f %f", &v.x, &v.y, &v.z);
    return v;
}

} // namespace fm::test
