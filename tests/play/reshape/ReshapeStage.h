#pragma once
// What the reshaping scenarios share: finding tiles of the generated island to work, standing the
// local player beside one facing it, putting a tool in its hand and swinging by real input.
#include "engine/math/Vec.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fm {
class CharInteract;
class CharMovement;
class ClothingDisplay;
class WorldManager;
} // namespace fm

namespace fm::test {

class PeerChild;

/// The nearest island tile to `from` for which `fits` holds.
ivec2 findTile(ivec2 from, const std::function<bool(ivec2)>& fits);
/// A tile holding a single-tile object with `kind` rules (wood, stone), with level open ground west of it.
ivec2 objectWithRoomWest(ivec2 from, const std::function<bool(int id)>& kind);
/// A growing tree (wood that grows through stages) with level open ground west of it.
ivec2 treeWithRoomWest(ivec2 from);
/// Open level grass with open ground west of it, other than the tiles in `avoid`.
ivec2 grassWithRoomWest(ivec2 from, const std::vector<ivec2>& avoid = {});
/// Open, level, dry and empty ground on every tile of a box `wide` x `high` with `at` as its lowest corner.
bool openBox(ivec2 at, int wide, int high);
/// A tile near `from` with an open, level, dry and empty yard of `wide` x `high` tiles whose lowest corner
/// lies `corner` from it; where the island has none, the host levels and clears one (before guests join).
ivec2 openYard(ivec2 from, ivec2 corner, int wide, int high);
/// "x y" as a peer setting carries a tile.
ivec2 tileFromSetting(const std::string& text);
/// A tool that also strikes creatures turns its swing to the nearest one in reach, and the aim at a
/// table follows the player's heading, so a wild creature wandering up would draw the hand off what the
/// scenario works on: the host sends those within 8 units of the tile away.
void sendCreaturesOffPlot(ivec2 t);
/// Gives the local player one of the item with this key, in the selected quick-bar slot, held.
void holdItem(const std::string& key, int stack = 100);
/// Runs one frame of this peer (a stepped game or a child of a peer group).
using Frame = std::function<void()>;
/// Runs frames until `done` holds, at most `maxFrames`; true when it came to hold.
bool stepUntil(const Frame& frame, const std::function<bool()>& done, int maxFrames);
/// Stands the player on the tile west of `tile`, facing it (+x), and waits for the ground to hold.
bool standWestOf(const Frame& frame, CharMovement& player, ivec2 tile);
/// Stands the player on the ground at `spot` (its height is the ground's), facing +x, and waits for the
/// ground to hold.
bool standFacingEast(const Frame& frame, CharMovement& player, vec3 spot);
/// Waits for what fell within two tiles of `around` to come to rest, then steps up to each drop in turn,
/// as a player would, and holds the interact key until it is taken (one drop may take up another that
/// lay in reach of it). Says where the drops lay, from the tile's middle.
std::string gatherDropsNear(const Frame& frame, CharMovement& player, ivec2 around);
/// Moves the standing player `units` further along the way it faces (to reach a drop at its feet).
void stepForward(const Frame& frame, CharMovement& player, float units);
/// Stands the player on the tile south of `tile`, facing it (north), and lets it settle: what is put
/// down there faces the camera.
bool standSouthOf(const Frame& frame, CharMovement& player, ivec2 tile);
/// Stands south of `tile` and puts down one of the item with key `item` there with the use button; true
/// once the object with key `placed` stands on the tile (and it has had a moment to settle).
bool putByHand(const Frame& frame, CharMovement& player, ivec2 tile, const std::string& item,
               const std::string& placed);
/// Holds one of the item with key `item` up to what stands on `tile` with Interact, from where the
/// player stands; true once the tile's status reads `shows` (and it has had a moment to show it).
bool holdUpTo(const Frame& frame, ivec2 tile, const std::string& item, int shows);
/// Takes the trees, rocks and other gatherable things off every tile from `low` to `high` (both
/// included), so that nothing stands between the camera and what is put down there.
void clearMaterials(ivec2 low, ivec2 high);
/// Holds the use button until `done` holds or `maxFrames` pass; true when done.
bool swingUntil(const Frame& frame, const std::function<bool()>& done, int maxFrames = 3000);
/// Presses the use button once.
void pressUse(const Frame& frame);

/// A step's outcome as a peer reports it.
const char* yes(bool done);
/// The stack in the local player's selected quick-bar slot.
int heldStack();
/// How many of an item lie dropped on a tile, over every drop there.
int amountLyingOn(ivec2 tile, int itemId);
/// A guest of this process's parent: the main scene, joined, its island rebuilt and its player settled.
/// A guest that takes pictures asks for a larger window.
bool joinAsGuest(PeerChild& me, int width = 320, int height = 180);
/// The guest waits until the host has answered for the chunk around a tile and no chunk request is open.
bool chunkHere(PeerChild& me, ivec2 tile);
/// A tile the host named in its settings.
ivec2 settingTile(const std::string& name);

/// A joined guest of a scenario: its peer, one of its frames and the parts of its game it works with.
struct Guest {
    PeerChild& me;
    Frame frame;
    WorldManager& w;
    CharMovement& player;
    CharInteract& interact;

    /// Stands the player west of `tile`, facing it, once the host has answered for the chunk around it.
    bool standAt(ivec2 tile);
    /// Waits for the host to let go of the tiles this guest worked, and reports how many it still holds.
    void reportLocks();
};
/// In a guest's process: joins the host, plays `part` and, unless that failed, finishes and closes the
/// game; true. In the host's process nothing runs: false.
bool playedAsGuest(const std::function<void(Guest&)>& part, int width = 320, int height = 180);
/// The clothes display of the object shown on a tile, or none.
const ClothingDisplay* clothingDisplayAt(ivec2 tile);
/// The shared layers of one chunk (height, ground, object, status, water) folded into one number.
std::uint64_t chunkPrint(int chunkX, int chunkY);
/// The shared layers of the whole map folded into one number.
std::uint64_t mapPrint();

} // namespace fm::test
