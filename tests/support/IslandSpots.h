#pragma once
// Places on the generated island that scenarios can rely on, whatever the seed.
#include <glm/vec2.hpp>

namespace fm::test {

/// A dry tile a little inland from the dock, with level land all round it, to stand on; `skip`
/// passes over that many such tiles first. Falls back to the dock's tile.
glm::ivec2 inlandTile(int skip = 0);

} // namespace fm::test
