/*
 * Turns the changed chunks of the island into bytes and back. MapDeltaWriter holds the grids it
 * began with and appends chunks over repeated calls to step until it returns true, after which
 * take hands the bytes over. MapDelta::parse reads such bytes into chunk records without touching
 * the world, and apply lays one record over the grids. writeChunk and parse must agree on the
 * order of every field, as the bytes carry no names or lengths.
 */
#include "save/MapDeltaFile.h"

#include "engine/assets/Json.h"
#include "engine/core/FrameBudget.h"
#include "world/grid/WorldManager.h"

#include <chrono>
#include <limits>

namespace fm {
namespace {
constexpr int kChunks = WorldManager::chunksPerSide;
constexpr int kSide = WorldManager::chunkSize;
/// The lowest code that may stand on a tile: the cover codes of a multi-tile footprint.
constexpr int kLowestCover = -4;

// Reads little-endian values by shifting bytes together, so the result does not depend on the
// machine's byte order. It keeps references to the bytes and the source name, and both must
// outlive it.
class ByteReader {
public:
    ByteReader(const std::vector<std::uint8_t>& bytes, const std::string& source) : in_(bytes), source_(source) {}
    std::uint8_t byte() {
        need(1);
        return in_[pos_++];
    }
    std::int16_t i16() {
        need(2);
        auto v = static_cast<std::uint16_t>(in_[pos_] | (in_[pos_ + 1] << 8));
        pos_ += 2;
        // The cast restores negatives: bytes FE FF make 65534, which becomes -2.
        return static_cast<std::int16_t>(v);
    }
    std::int32_t i32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    [[noreturn]] void damaged(const std::string& why) const {
        throw DataError(source_, 0, fmt::format("byte {}", pos_), why);
    }

private:
    void need(std::size_t n) const {
        // pos_ only advances after this check and so never passes the size, which keeps the
        // unsigned subtraction from wrapping.
        if (in_.size() - pos_ < n) damaged("the map file ends early");
    }
    const std::vector<std::uint8_t>& in_;
    const std::string& source_;
    std::size_t pos_ = 0;
};
} // namespace

MapDeltaWriter::MapDeltaWriter(const WorldManager& world, std::int32_t seed)
    : world_(world), onTile_(world.onTileMap), status_(world.onTileStatusMap), rotation_(world.rotationMap),
      height_(world.heightMap), ground_(world.tileTypeMap), kept_(world.tileTypeStatusMap), water_(world.waterMap),
      changed_(world.chunkChangedMap), changedHeight_(world.changedMapHeight), changedWater_(world.changedMapWater),
      changedOnTile_(world.changedMapOnTile), changedGround_(world.changedMapTileType) {
    // The whole file's length, known from the flags, so the bytes never move while they grow.
    std::size_t size = 4 + kChunks * kChunks;
    // Adds what writeChunk will append beyond the seed and the one changed byte per chunk. A chunk
    // with only its height changed adds 4 + 100 * 2 = 204 bytes; one with all four layers adds 4 +
    // 100 * 13 = 1304.
    for (int cy = 0; cy < kChunks; ++cy)
        for (int cx = 0; cx < kChunks; ++cx)
            if (changed_(cx, cy))
                size += 4 + 100 * (6 * changedOnTile_(cx, cy) + 2 * changedHeight_(cx, cy) +
                                   4 * changedGround_(cx, cy) + changedWater_(cx, cy));
    out_.reserve(size);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(seed) >> (8 * i)));
}

bool MapDeltaWriter::levelChanged(const WorldManager& world) const {
    return !world.onTileMap.sameCells(onTile_) || !world.heightMap.sameCells(height_) ||
           !world.chunkChangedMap.sameCells(changed_);
}

// Stores the low 16 bits, low byte first, so a value must fit an int16 to come back unchanged: -2
// is written as FE FF.
void MapDeltaWriter::put16(std::int32_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out_.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out_.push_back(static_cast<std::uint8_t>(u >> 8));
}

// The flags go out as height, water, object, ground, but each tile's fields as object, height,
// ground, water. A change to either order must be made in parse as well. An unchanged chunk is a
// single 0 byte.
void MapDeltaWriter::writeChunk(int cx, int cy) {
    const bool changed = changed_(cx, cy);
    out_.push_back(changed ? 1 : 0);
    if (!changed) return;
    const bool height = changedHeight_(cx, cy), water = changedWater_(cx, cy), onTile = changedOnTile_(cx, cy),
               ground = changedGround_(cx, cy);
    for (bool flag : {height, water, onTile, ground}) out_.push_back(flag ? 1 : 0);
    for (int dy = 0; dy < kSide; ++dy)
        for (int dx = 0; dx < kSide; ++dx) {
            const int x = cx * kSide + dx, y = cy * kSide + dy;
            if (onTile) {
                const int id = onTile_(x, y);
                const TileObjectSettings* rules = id > 1 ? world_.settingsOf(id) : nullptr;
                // Who sits on a seat, or what a piece of furniture shows, is not part of the island.
                put16(id);
                put16(rules && rules->hasFurniture ? 0 : status_(x, y));
                put16(rotation_(x, y));
            }
            if (height) put16(height_(x, y));
            if (ground) {
                put16(ground_(x, y));
                put16(kept_(x, y));
            }
            if (water) out_.push_back(water_(x, y) ? 1 : 0);
        }
}

bool MapDeltaWriter::step(double budgetSeconds) {
    // A write asked to finish at once (the app going to the background) is never cut short by the
    // stepped clock's count either.
    const bool atOnce = budgetSeconds >= 1;
    FrameBudget budget(budgetSeconds, atOnce ? std::numeric_limits<int>::max() : 64);
    constexpr int kTotal = kChunks * kChunks;
    while (next_ < kTotal) {
        // The clock is read every few chunks: a changed chunk is about 1.3 kB of work.
        for (int end = std::min(kTotal, next_ + 8); next_ < end; ++next_) writeChunk(next_ % kChunks, next_ / kChunks);
        // Tested after a batch, not before, so even a call with no budget left moves forward and a
        // loop over step comes to an end.
        if (budget.spent()) break;
    }
    return next_ >= kTotal;
}

MapDelta MapDelta::parse(const std::vector<std::uint8_t>& bytes, const WorldManager& world, const std::string& source) {
    ByteReader in(bytes, source);
    MapDelta out;
    out.seed = in.i32();
    for (int cy = 0; cy < kChunks; ++cy)
        for (int cx = 0; cx < kChunks; ++cx) {
            // Unchanged chunks leave no record, so the generated land stays as it is there.
            if (in.byte() == 0) continue;
            MapDeltaChunk c;
            c.cx = cx;
            c.cy = cy;
            c.height = in.byte() != 0;
            c.water = in.byte() != 0;
            c.onTile = in.byte() != 0;
            c.ground = in.byte() != 0;
            for (int i = 0; i < kSide * kSide; ++i) {
                if (c.onTile) {
                    c.object[i] = in.i16();
                    c.status[i] = in.i16();
                    c.rotation[i] = in.i16();
                    // Negative codes from -4 to -1 pass without a table lookup; -5 is refused, as
                    // is any code from 0 up that the object table lacks.
                    if (c.object[i] < kLowestCover || (c.object[i] >= 0 && !world.validObjectId(c.object[i])))
                        in.damaged(fmt::format("tile object {} is not in the object table", c.object[i]));
                }
                if (c.height) c.tileHeight[i] = in.i16();
                if (c.ground) {
                    c.groundType[i] = in.i16();
                    c.groundKept[i] = in.i16();
                    if (!world.validGroundId(c.groundType[i]))
                        in.damaged(fmt::format("ground {} is not in the ground table", c.groundType[i]));
                }
                if (c.water) c.wet[i] = in.byte() != 0;
            }
            out.chunks.push_back(c);
        }
    return out;
}

// Marking the flags matters for the next save: the writer skips unmarked chunks, so these edits
// would otherwise be dropped from it.
void MapDelta::apply(const MapDeltaChunk& c, WorldManager& world) {
    world.chunkChangedMap(c.cx, c.cy) = true;
    world.changedMapHeight(c.cx, c.cy) = c.height;
    world.changedMapWater(c.cx, c.cy) = c.water;
    world.changedMapOnTile(c.cx, c.cy) = c.onTile;
    world.changedMapTileType(c.cx, c.cy) = c.ground;
    for (int dy = 0; dy < kSide; ++dy)
        for (int dx = 0; dx < kSide; ++dx) {
            // The record index runs along dx first, as in the file: in chunk (3, 5), dx 4 and dy 2
            // give record 24 and tile (34, 52).
            const int i = dy * kSide + dx, x = c.cx * kSide + dx, y = c.cy * kSide + dy;
            if (c.onTile) {
                world.onTileMap(x, y) = c.object[i];
                world.onTileStatusMap(x, y) = c.status[i];
                int rotation = c.rotation[i];
                const TileObjectSettings* rules = c.object[i] >= 0 ? world.settingsOf(c.object[i]) : nullptr;
                // A multi-tile object gets a rotation of at least 1, whatever smaller value was
                // saved.
                if (rules && rules->isMultiTileObject && rotation < 1) rotation = 1;
                world.rotationMap(x, y) = rotation;
            }
            if (c.height) world.heightMap(x, y) = c.tileHeight[i];
            if (c.ground) {
                world.tileTypeMap(x, y) = c.groundType[i];
                world.tileTypeStatusMap(x, y) = c.groundKept[i];
            }
            // Water stays only on tiles at height 0 or below, so the height must be laid first. If
            // the chunk carries no height layer, the height already in the world decides.
            if (c.water) world.waterMap(x, y) = c.wet[i] && world.heightMap(x, y) <= 0;
        }
    // Runs after the loop, once all the chunk's objects are in place, and takes the chunk's corner
    // in tiles: chunk (3, 2) passes (30, 20).
    if (c.onTile) world.fillFenceCodesOfChunk(c.cx * kSide, c.cy * kSide);
}

} // namespace fm
