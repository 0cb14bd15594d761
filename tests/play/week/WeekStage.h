#pragma once
// What the long-play scenarios share: working the journal and the answers of a conversation by real
// input on whichever peer runs the frame, and prints that two peers compare.
#include "../reshape/ReshapeStage.h"

#include <string>
#include <vector>

namespace fm {
class Object;
}

namespace fm::test {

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
/// Every pocket slot of the local player and its wallet.
std::string pocketsText();
/// True once this peer stands on the title with no game running.
bool backOnTitle();

} // namespace fm::test
