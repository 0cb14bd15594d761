#pragma once
// What the reshaping scenarios share: finding tiles of the generated island to work, standing the
// local player beside one facing it, putting a tool in its hand and swinging by real input.
#include "engine/math/Vec.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fm {
class CharMovement;
}

namespace fm::test {

/// The nearest island tile to `from` for which `fits` holds.
ivec2 findTile(ivec2 from, const std::function<bool(ivec2)>& fits);
/// A tile holding a single-tile object with `kind` rules (wood, stone), with level open ground west of it.
ivec2 objectWithRoomWest(ivec2 from, const std::function<bool(int id)>& kind);
/// Open level grass with open ground west of it, other than the tiles in `avoid`.
ivec2 grassWithRoomWest(ivec2 from, const std::vector<ivec2>& avoid = {});
/// Open, level, dry and empty ground on every tile of a box `wide` x `high` with `at` as its lowest corner.
bool openBox(ivec2 at, int wide, int high);
/// A tile near `from` with an open, level, dry and empty yard of `wide` x `high` tiles whose lowest corner
/// lies `corner` from it; where the island has none, the host levels and clears one (before guests join).
ivec2 openYard(ivec2 from, ivec2 corner, int wide, int high);
/// "x y" as a peer setting carries a tile.
ivec2 tileFromSetting(const std::string& text);
/// Gives the local player one of the item with this key, in the selected quick-bar slot, held.
void holdItem(const std::string& key, int stack = 100);
/// Runs one frame of this peer (a stepped game or a child of a peer group).
using Frame = std::function<void()>;
/// Runs frames until `done` holds, at most `maxFrames`; true when it came to hold.
bool stepUntil(const Frame& frame, const std::function<bool()>& done, int maxFrames);
/// Stands the player on the tile west of `tile`, facing it (+x), and waits for the ground to hold.
bool standWestOf(const Frame& frame, CharMovement& player, ivec2 tile);
/// Moves the standing player `units` further along the way it faces (to reach a drop at its feet).
void stepForward(const Frame& frame, CharMovement& player, float units);
/// Holds the use button until `done` holds or `maxFrames` pass; true when done.
bool swingUntil(const Frame& frame, const std::function<bool()>& done, int maxFrames = 3000);
/// Presses the use button once.
void pressUse(const Frame& frame);

/// The shipped main scene with its island built, hosted on a free port with the world shared.
void hostMainScene();
/// A guest of this process's parent: the main scene, joined, its island rebuilt and its player settled.
bool joinAsGuest(class PeerChild& me);
/// Leaves the game and closes the engine.
void closeGame();
/// The shared layers of one chunk (height, ground, object, status, water) folded into one number.
std::uint64_t chunkPrint(int chunkX, int chunkY);

} // namespace fm::test
