#pragma once
// The interface's named colours: the look's cream, ink, teal and coral, and the plain names that
// rich text accepts in <color=name>. Also reads "#rrggbb" and "#rrggbbaa".
#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace fm::palette {

inline constexpr glm::vec4 cream{0.988f, 0.957f, 0.890f, 1};
inline constexpr glm::vec4 paper{1.0f, 0.984f, 0.945f, 1};
inline constexpr glm::vec4 ink{0.196f, 0.176f, 0.204f, 1};
inline constexpr glm::vec4 softInk{0.42f, 0.39f, 0.40f, 1};
inline constexpr glm::vec4 teal{0.161f, 0.588f, 0.580f, 1};
inline constexpr glm::vec4 coral{0.949f, 0.447f, 0.396f, 1};
inline constexpr glm::vec4 sun{0.984f, 0.776f, 0.302f, 1};
inline constexpr glm::vec4 leaf{0.455f, 0.694f, 0.337f, 1};
inline constexpr glm::vec4 shadow{0.239f, 0.180f, 0.129f, 0.28f};

/// A colour by name ("teal", "red") or hex ("#2a9694", "#2a969480"); none when unknown.
std::optional<glm::vec4> parse(std::string_view text);

} // namespace fm::palette
