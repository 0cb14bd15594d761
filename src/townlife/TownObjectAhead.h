#pragma once
// Finding a town-life object (the bulletin board, the mailbox) in front of the player: the object on
// the tile two units ahead, or else one unit ahead, as the Interact button reaches.
#include "engine/math/Vec.h"

#include <optional>
#include <string_view>

namespace fm {

class Object;

namespace townlife {

/// Whether tile (x, y) holds the tile object with this key.
bool objectAt(int x, int y, std::string_view key);
/// The tile ahead of the player holding the tile object with this key, or none.
std::optional<ivec2> objectAhead(const Object& player, std::string_view key);

} // namespace townlife
} // namespace fm
