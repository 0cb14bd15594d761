#pragma once
// What the reshaping scenarios share: finding tiles of the generated island to work, standing the
// local player beside one facing it, putting a tool in its hand and swinging by real input.
#include "engine/math/Vec.h"

#include <functional>
#include <string>

namespace fm {
class CharMovement;
}

namespace fm::test {

class Game;

/// The nearest island tile to `from` for which `fits` holds.
ivec2 findTile(ivec2 from, const std::function<bool(ivec2)>& fits);
/// A tile holding a single-tile object with `kind` rules (wood, stone), with level open ground west of it.
ivec2 objectWithRoomWest(ivec2 from, const std::function<bool(int id)>& kind);
/// Open level grass with open ground west of it.
ivec2 grassWithRoomWest(ivec2 from);
/// Gives the local player one of the item with this key, in the selected quick-bar slot, held.
void holdItem(const std::string& key, int stack = 100);
/// Stands the player on the tile west of `tile`, facing it (+x), and waits for the ground to hold.
bool standWestOf(Game& game, CharMovement& player, ivec2 tile);
/// Holds the use button until `done` holds or `maxFrames` pass; true when done.
bool swingUntil(Game& game, const std::function<bool()>& done, int maxFrames = 3000);

} // namespace fm::test
