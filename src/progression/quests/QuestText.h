#pragma once
// Small shared pieces of the quest book: the search of the changed map for a building, the island's
// name for the texts, and the journal's bullet pictures.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fm {
class BulletinBoard;
struct PostOnBoard;
} // namespace fm

namespace fm::quests {

/// The first tile, in chunk order, of a chunk marked changed that holds one of these tile objects.
std::optional<std::array<int, 2>> findOnChangedChunks(const std::vector<int>& objectIds);
std::string islandName();
/// A fixed English step in the player's language.
std::string translate(const std::string& english);
/// Puts `value` where `token` stands in `text`.
void fill(std::string& text, const std::string& token, const std::string& value);
/// The journal draws steps with its own bullets: "<sprite=12>" becomes 16 and "<sprite=13>" 17.
std::string journalBullets(std::string text);
/// The height of a journal row for these steps: 20 a line plus 65, and 20 more for each long line.
int rowHeight(const std::string& steps);
/// Where a remembered post stands on the board now (-1 when it has left): the same post keeps its
/// poster, text, reward and wish while its days, reading and acceptance move on.
int placeOnBoard(const BulletinBoard& board, const PostOnBoard& remembered);

} // namespace fm::quests
