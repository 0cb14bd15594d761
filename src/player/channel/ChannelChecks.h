#pragma once
// The range checks the host applies to what a client's request names before acting on it: a client
// may be modified or simply out of date, and every peer indexes its tables with what the host passes
// on. Each check answers whether a value names a real entry of its table; a request that fails one is
// dropped without an answer, as any refused request is.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fm {
class EquipItemToChar;
}

namespace fm::channel {

/// An index into a table of `size` entries.
constexpr bool validIndex(std::int64_t index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}
/// A tile of the island map.
bool validTile(std::int32_t x, std::int32_t y);
/// The lower corner of a chunk: multiples of the chunk size inside the map.
bool validChunkCorner(std::int32_t x, std::int32_t y);
/// A real item of the catalogue (not a gap, not -1).
bool validItem(std::int32_t itemId);
/// A tile object id of the object table.
bool validTileObject(std::int32_t objectId);
/// The sender has in hand an item whose use carries `tag` (a request only that item makes).
bool holdsTagged(const EquipItemToChar* equip, std::string_view tag);
/// A finite vector.
bool finite(float v);

/// Sizes of tables whose systems are not on every peer yet: residents, market stalls, farm animals,
/// board posts, map marker icons, wish kinds, stall kinds. The owners set them when they load.
struct ChannelTables {
    std::size_t residents = 0;
    std::size_t stallTypes = 0;
    std::size_t stallsPerType = 0;
    std::size_t farmAnimals = 0;
    std::size_t animalVariations = 0;
    std::size_t boardPosts = 0;
    std::size_t mapIcons = 0;
    std::size_t wishTypes = 6;
    /// Emote numbers 0..99, as every peer's chat accepts them.
    std::size_t emotes = 100;
    /// Longest list of amounts a construction site takes.
    std::size_t deedIngredients = 0;
    /// Longest player name or animal name accepted.
    std::size_t nameBytes = 32;
    /// Longest chat line accepted.
    std::size_t chatBytes = 500;
    static ChannelTables& current();
};

} // namespace fm::channel
