#pragma once
// What the long-play scenarios share: working the journal and the answers of a conversation by real
// input on whichever peer runs the frame, and prints that two peers compare.
#include "../reshape/ReshapeStage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fm {
class Object;
}

namespace fm::test {
class Game;
struct Farmer;
} // namespace fm::test

namespace fm::test {

/// Rounds the parent waits for a host process to be hosting: a new island made through the creator,
/// with its arrival played through, takes about four thousand.
constexpr int kStartPatience = 12000;

/// A long play's host process opens its island from the title: the first starts a new island called
/// `name`, hosting on `port`; a later one loads the first slot. Whether it did.
bool openHostIsland(Game& game, bool first, const std::string& name, int port);
/// The players' field: open ground nine tiles square a few steps inland of the landing, where nothing
/// stands in the way of a bed or a plot. Its middle, or (-1,-1) when the island has none.
ivec2 fieldByTheLanding();
/// Clicks the middle of an interface element with the mouse; false when it is not shown.
bool clickIn(const Frame& frame, Object* widget);
/// Opens the journal with its key, turns to the options page and clicks the buttons named there in turn
/// ("SaveGame", "BackToTitle", "ConfirmQuit/Yes"); what was not shown, or empty.
std::string throughJournalOptions(const Frame& frame, const std::vector<std::string>& buttons);
/// Leaves the game for the title through the journal's options page, and waits until the title shows;
/// what stood in the way, or empty.
std::string leaveForTitle(const Frame& frame);
/// Speaks to what the player faces with the interact key and picks the first answer it offers.
bool answerFirstOption(const Frame& frame);
/// The day, week, month and year, and today's and tomorrow's weather.
std::string dayText();
/// What the shared layers of a chunk hold, by chunk number: every tile's height, ground, object and
/// water, and its status where the object grows (what else keeps in a status, a door's swing or a
/// seat's sitter, is each peer's own). `leaveOut` may leave a tile out whole (2) or its status (1): a
/// tile a scenario works while another peer still reads its morning.
std::uint64_t sharedLayersPrint(int chunkX, int chunkY, const std::function<int(ivec2)>& leaveOut = {});
/// Every pocket slot of the local player and its wallet.
std::string pocketsText();
/// True once this peer stands on the title with no game running.
bool backOnTitle();
/// Joins the host at `port` from the title: as a new character called `name`, or, with no name, as the
/// character in the first slot of the join menu's list.
void joinFromTitle(Game& game, int port, const std::string& name);
/// True once this guest's player stands on the host's island with its level built and its join done.
bool onIslandAsJoined();
/// How many players other than this peer's own are connected.
int othersConnected();
/// Sleeps the night through and gets out of bed. A key pressed while the player has only just lain
/// down, or while a loaded machine still plays the morning in, leaves it in bed: again, as a player would.
bool upInTheMorning(Farmer& farmer, int night);

} // namespace fm::test
