#pragma once
// The range checks every received call of the world-sharing object makes before its body acts. The
// wire readers only bound lengths; ids, tiles and counts arrive as the host wrote them, so each body
// tests what it will index with. A failed check logs the call's name and why, and the body does
// nothing: one bad call never stops the peer.
#include "engine/math/Vec.h"

#include <cstddef>
#include <string_view>

namespace fm::callcheck {

/// Logs that `call` was refused and why; always false.
bool refuse(std::string_view call, std::string_view why);
/// `value` lies in lo..hi (both included).
bool inRange(std::string_view call, std::string_view what, long long value, long long lo, long long hi);
/// A tile of the level in use.
bool tile(std::string_view call, int x, int y);
/// A tile of the island (house -1 -1) or of a house interior whose house tile is on the map.
bool houseTile(std::string_view call, int x, int y, int houseX, int houseY);
/// A house named by its island tile, or -1 -1 for the island itself.
bool house(std::string_view call, int houseX, int houseY);
/// A chunk origin: multiples of 10 from 0 to 990.
bool chunk(std::string_view call, int chunkX, int chunkY);
/// An item of the catalogue; -1 too when `allowNone`.
bool item(std::string_view call, int id, bool allowNone = false);
/// A tile object of the tables; -1 too when `allowEmpty`.
bool tileObject(std::string_view call, int id, bool allowEmpty = false);
/// A ground type of the table.
bool groundType(std::string_view call, int id);
/// A rotation as the tile layer keeps it (0 to 4).
bool rotation(std::string_view call, int value);
/// A spawned object's id (0 is none).
bool netId(std::string_view call, unsigned id);
bool finite(std::string_view call, vec2 v);
bool finite(std::string_view call, vec3 v);
bool finite(std::string_view call, quat q);
/// An array of exactly `expected` entries.
bool length(std::string_view call, std::string_view what, std::size_t size, std::size_t expected);
/// An array of at most `most` entries.
bool atMost(std::string_view call, std::string_view what, std::size_t size, std::size_t most);

} // namespace fm::callcheck
