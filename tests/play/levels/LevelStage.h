#pragma once
// What the travel scenarios share: finding the island's lift and airship stand and their partners on
// the other levels, standing players in them, prints of a level's layers and containers, and waiting
// for a trip to end on this peer.
#include "../reshape/ReshapeStage.h"

#include "engine/math/Vec.h"
#include "support/Game.h"

#include <cstdint>
#include <string>

namespace fm::test {

class PlayerStage;

/// A player stage's peer shares its world alone, with the title out of the way: its menu hidden and
/// its wandering camera still, so the view stays on the player.
void shareAlone(PlayerStage& stage);
/// The origin tile of the first object with this key on the active level, or (-1, -1).
ivec2 findObject(const std::string& key);
/// Stands the player inside the multi-tile lift or stand whose origin is given, facing its panel.
bool standInside(const Frame& frame, CharMovement& player, ivec2 origin);
/// Stands a second player inside it, clear of the first one's place, so neither pushes the other out.
bool standInsideBeside(const Frame& frame, CharMovement& player, ivec2 origin);
/// Puts the chunk views back round the player after a stage move, as they are in play.
void keepViewOnPlayer(const Frame& frame);
/// True once no trip runs on this peer and it is on the level asked for (0 island, 1 mine, 2 visit).
bool arrivedOn(int level);
/// Whether the conversation of this name is on screen.
bool talkingOf(const std::string& name);
/// Reads the conversation on screen (a sign's word, say) on to its end with Enter, as a player would.
void readToTheEnd(const Frame& frame);
/// A lone player's trip through the lift or airship stand with this key: stands inside it, pays the
/// pass a trip away from the island takes, confirms, and waits until it has arrived on `toLevel`.
bool travelFrom(const Frame& frame, CharMovement& player, const std::string& standKey, int toLevel);
/// The ground layers of the whole active level (height, ground, water): the same on every peer that
/// built it from the same seed, whatever the host changed since.
std::uint64_t groundPrint();
/// Every shared layer of the whole active level.
std::uint64_t levelPrint();
/// The shared layers of the chunks within `reach` chunks of a tile.
std::uint64_t printAround(ivec2 tile, int reach = 1);
/// The containers of every level with their contents, in list order.
std::uint64_t containerPrint();
/// The nearest tile to `from` holding a container (on the active level), or (-1, -1).
ivec2 nearestContainer(ivec2 from, int reach = 120);
/// The nearest single-tile stone with open ground west of it, or (-1, -1).
ivec2 nearestRock(ivec2 from, int reach = 80);
/// Gives the local player's pockets some of an item by key.
void givePockets(const std::string& key, int amount);
int inPockets(const std::string& key);
/// A print as reported between peers.
std::string hex(std::uint64_t print);
/// Text of a tile for reports: "x y".
std::string tileText(ivec2 tile);
ivec2 parseTile(const std::string& text);

} // namespace fm::test
