/*
 * Searches the changed map for buildings, prepares quest texts, measures journal rows and finds
 * remembered board posts again. The functions keep no state: they read the live world, network and
 * inventory objects at each call. A missing world or name source gives an empty result.
 */
#include "progression/quests/QuestText.h"

#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "townlife/board/BulletinBoard.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <tuple>

namespace fm::quests {

std::optional<std::array<int, 2>> findOnChangedChunks(const std::vector<int>& objectIds) {
    const WorldManager* world = WorldManager::instance();
    if (!world || objectIds.empty()) return std::nullopt;
    constexpr int size = WorldManager::chunkSize;
    for (int cy = 0; cy < WorldManager::chunksPerSide; ++cy)
        for (int cx = 0; cx < WorldManager::chunksPerSide; ++cx) {
            // Chunks not marked changed are skipped whole, so an object standing on one is not
            // found.
            if (!world->chunkChangedMap(cx, cy)) continue;
            for (int y = cy * size; y < (cy + 1) * size; ++y)
                for (int x = cx * size; x < (cx + 1) * size; ++x) {
                    const int onTile = world->onTileMap(x, y);
                    if (onTile >= 0 && std::find(objectIds.begin(), objectIds.end(), onTile) != objectIds.end())
                        return std::array<int, 2>{x, y};
                }
        }
    return std::nullopt;
}

std::string islandName() {
    // The shared name wins whenever a sharer exists, even if it is empty; the local one is only a
    // fallback.
    if (const NetworkMapSharer* sharer = NetworkMapSharer::Instance) return sharer->islandName.get();
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->islandName : std::string();
}

std::string translate(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

void fill(std::string& text, const std::string& token, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the token is not
    // filled again and the loop ends.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

std::string journalBullets(std::string text) {
    const auto swap = [&](const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    swap("<sprite=12>", "<sprite=16>");
    swap("<sprite=13>", "<sprite=17>");
    return text;
}

// A short line and one of 41 characters give 40 + 65 + 20 = 125. Empty text counts as one line,
// 85, and a trailing newline adds another. Lengths are in bytes and include markup.
int rowHeight(const std::string& steps) {
    int lines = 0, longLines = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = steps.find('\n', start);
        const std::size_t length = (end == std::string::npos ? steps.size() : end) - start;
        ++lines;
        if (length >= 41) ++longLines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 20 * lines + 65 + 20 * longLines;
}

// Only the fields tied here identify a post. If two posts agree in all of them, the first is
// returned.
int placeOnBoard(const BulletinBoard& board, const PostOnBoard& remembered) {
    const auto what = [](const PostOnBoard& p) {
        return std::tie(p.postTextId, p.postTypeId, p.templateType, p.postedByNpcId, p.rewardId, p.rewardAmount,
                        p.requiredItem, p.requireItemAmount, p.animalToCapture, p.captureVariation, p.location);
    };
    for (std::size_t i = 0; i < board.attachedPosts.size(); ++i)
        if (what(board.attachedPosts[i]) == what(remembered)) return static_cast<int>(i);
    return -1;
}

} // namespace fm::quests
