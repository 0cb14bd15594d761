#pragma once
// The map-delta file "MapSave.dat": the island's seed and the tile layers of every chunk changed since
// the island was generated. Little-endian: an int32 seed, then per chunk (rows cy 0..99 outer, cx
// 0..99 inner) a changed byte and, for a changed chunk, its four layer bytes (height, water, object,
// ground) and 100 tile records (dy outer, dx inner) holding only the changed layers: object, status and
// rotation (int16 each), height (int16), ground and the ground kept under it (int16 each), water (one
// byte). Anything after the last chunk record is ignored by readers.
//
// The writer takes its bytes from the grids in steps, so a save can spread it over frames; it never
// changes a live grid (a furniture status, such as someone sitting, is written as 0). The reader
// checks every id against the live tables before anything is applied.
#include "engine/core/Grid.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class WorldManager;

class MapDeltaWriter {
public:
    /// Starts on the world's current layers (held, so a level switch meanwhile is noticed).
    MapDeltaWriter(const WorldManager& world, std::int32_t seed);
    /// Writes chunks until `budgetSeconds` of wall time are used; true once the file is complete.
    bool step(double budgetSeconds);
    /// Writes everything at once.
    void finish() {
        while (!step(1e9)) {
        }
    }
    /// The world's layers are no longer the ones this writer started on (the level changed).
    bool levelChanged(const WorldManager& world) const;
    std::vector<std::uint8_t> take() { return std::move(out_); }
    float progress() const { return static_cast<float>(next_) / 10000.0f; }

private:
    void writeChunk(int cx, int cy);
    void put16(std::int32_t v);
    const WorldManager& world_;
    Grid<std::int32_t> onTile_, status_, rotation_, height_, ground_, kept_;
    Grid<bool> water_;
    Grid<bool> changed_, changedHeight_, changedWater_, changedOnTile_, changedGround_;
    std::vector<std::uint8_t> out_;
    /// The next chunk to write, cy * 100 + cx.
    int next_ = 0;
};

/// One changed chunk as read from the file.
struct MapDeltaChunk {
    int cx = 0, cy = 0;
    bool height = false, water = false, onTile = false, ground = false;
    std::array<std::int16_t, 100> object{}, status{}, rotation{}, tileHeight{}, groundType{}, groundKept{};
    std::array<bool, 100> wet{};
};

struct MapDelta {
    std::int32_t seed = 0;
    std::vector<MapDeltaChunk> chunks;

    /// Reads and checks a whole file; a short file or an id the tables do not hold throws a DataError
    /// naming `source`.
    static MapDelta parse(const std::vector<std::uint8_t>& bytes, const WorldManager& world, const std::string& source);
    /// Lays one chunk over the regenerated island and marks its flags.
    static void apply(const MapDeltaChunk& chunk, WorldManager& world);
};

} // namespace fm
