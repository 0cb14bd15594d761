#pragma once
// Places on the generated island that scenarios can rely on, whatever the seed.
#include <glm/vec2.hpp>

#include <functional>
#include <optional>

namespace fm::test {

/// Walks the tiles round `from` ring by ring, nearest first (ring `first` to ring `reach - 1`; ring 0
/// is `from` itself), and gives the first for which `fits` holds. `fits` is asked of tiles off the map
/// too, so that each caller says how near the edge it may go.
std::optional<glm::ivec2> nearestWhere(glm::ivec2 from, int reach, const std::function<bool(glm::ivec2)>& fits,
                                       int first = 0);

/// A dry tile a little inland from the dock, with level land all round it, to stand on; `skip`
/// passes over that many such tiles first. Falls back to the dock's tile.
glm::ivec2 inlandTile(int skip = 0);

} // namespace fm::test
