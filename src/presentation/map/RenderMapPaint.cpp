// The painting side of the map screen: the island picture painted whole and repainted by changed
// chunk, bridges laid over it, and the blank mine and visiting-island picture revealed around the
// player. The buffers in memory are the truth; a texture shows them only after an upload at the end
// of each painting step.
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"
#include "generation/island/GenerateMap.h"
#include "presentation/map/RenderMap.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {

// Keeps two pictures as flat arrays of one colour per tile, indexed x + y * kSize: pix for the
// island, undergroundPix for the mine and the visiting island. ScanTheMap and updateMap send tiles
// through paintIslandTile, and finishIslandPaint then adds bridges, uploads the touched rectangle
// and refreshes highlights. clearMapFor blanks the second picture and keeps revealing tiles near
// the player until the area flag drops; returnToIsland switches back. paintTables has to run
// before texels are computed, because the colour lookups read its cache without filling it.
constexpr int kSize = WorldManager::mapSize;
constexpr int kChunk = WorldManager::chunkSize;
constexpr int kRowsBetweenPauses = 50;
const glm::vec4 kMineBlank{0, 0, 0, 1};
const glm::vec4 kOffIslandBlank{0, 0, 1, 1};

// Compares all four channels, alpha included, and accepts a distance below 0.00001. Two equal
// colours with different reveal strength therefore count as different.
bool same(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

glm::vec4 mix(const glm::vec4& from, const glm::vec4& to, float t) { return from + (to - from) * t; }

glm::vec4 hexRgba(const std::string& hex, const std::string& fallback) {
    return glm::vec4(hexColour(hex.empty() ? fallback : hex), 1);
}

// Without a clock object both tests answer false, which also ends the reveal loop in clearMapFor.
bool underground() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround; }
bool offIsland() { return RealWorldTimeLight::time && RealWorldTimeLight::time->offIsland; }

glm::u8vec4 toBytes(const glm::vec4& c) {
    // Adding 0.5 makes the cut to a byte round to nearest: 0.5 gives 128, and 1.0 gives 255.5,
    // which still ends as 255. The clamp comes first so that no value leaves the byte range.
    const glm::vec4 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {std::uint8_t(b.x), std::uint8_t(b.y), std::uint8_t(b.z), std::uint8_t(b.w)};
}

/// Sends the texels of a rectangle (inclusive corners) of the buffer to the texture.
void upload(Texture& texture, const std::vector<glm::vec4>& buffer, ivec2 from, ivec2 to) {
    // Both corners belong to the rectangle, hence the + 1: columns 10 to 19 are 10 wide. Callers
    // must not pass an empty rectangle.
    const ivec2 size = to - from + 1;
    // Above a quarter of the picture the corners no longer matter: texels outside the rectangle
    // are sent too, with whatever the buffer holds for them.
    if (size.x * size.y > kSize * kSize / 4) {
        // Most of the picture: converted in one pass and handed over whole.
        Image image(kSize, kSize);
        std::uint8_t* out = image.pixels.data();
        for (const glm::vec4& c : buffer) {
            const glm::u8vec4 b = toBytes(c);
            *out++ = b.x, *out++ = b.y, *out++ = b.z, *out++ = b.w;
        }
        texture.setPixels(image);
        return;
    }
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x)
            texture.setPixel(x, y, toBytes(buffer[std::size_t(x) + std::size_t(y) * kSize]));
}

} // namespace

// --- Tables read for every tile: each ground's map colour and each object's shown index.

const RenderMap::PaintTables& RenderMap::paintTables() {
    WorldManager* world = WorldManager::instance();
    const std::size_t grounds = world ? world->tileTypes.size() : 0;
    const std::size_t objects = world ? world->allObjectSettings.size() : 0;
    // The cache is rebuilt when the number of grounds or objects changes, for example when the
    // world first appears or goes away. A colour edited while the counts stay the same is not
    // picked up.
    if (tables_.ground.size() != grounds || tables_.shown.size() != objects) {
        tables_.ground.assign(grounds, glm::vec4(0, 0, 0, 1));
        for (std::size_t i = 0; i < grounds; ++i) {
            const TileTypes& t = world->tileTypes[i];
            tables_.ground[i] = hexRgba(t.tileColorOnMap, t.colour);
        }
        tables_.shown.assign(objects, -1);
        // The linear search is done once per object id here, so that painting a tile costs one
        // array read.
        for (std::size_t id = 0; id < objects; ++id) tables_.shown[id] = GetTileObjectId(int(id));
    }
    return tables_;
}

int RenderMap::GetTileObjectId(int onThisTile) const {
    for (std::size_t i = 0; i < tileObjectShowOnMap.size(); ++i)
        if (tileObjectShowOnMap[i] == onThisTile) return int(i);
    return -1;
}

int RenderMap::shownIndexOf(int objectId) const {
    if (objectId < 0 || objectId >= int(tables_.shown.size())) return -1;
    const int k = tables_.shown[std::size_t(objectId)];
    // An object listed to be shown but without a colour at its index counts as not shown, and the
    // tile is painted as water or ground.
    return k >= 0 && k < int(tileObjectsShownOnMapColor.size()) ? k : -1;
}

// Marks the upper side of a step: between a tile of height 3 and a neighbour of height 2, the 3
// gets the line. The two outermost tiles on every side never do, which also keeps the neighbour
// reads inside the grid.
bool RenderMap::checkIfShouldBeHeightLine(int xPos, int yPos) const {
    if (xPos < 2 || yPos < 2 || xPos >= kSize - 2 || yPos >= kSize - 2) return false;
    const Grid<std::int32_t>& h = WorldManager::instance()->heightMap;
    const int here = h(xPos, yPos);
    return h(xPos - 1, yPos) < here || h(xPos + 1, yPos) < here || h(xPos, yPos + 1) < here || h(xPos, yPos - 1) < here;
}

// The order sets the priority: a shown object covers water and ground, and height lines are drawn
// on land alone. Heights 0 and -1 take the water colour, -2 and lower the deep one.
glm::vec4 RenderMap::islandTexel(int x, int y) const {
    const WorldManager& world = *WorldManager::instance();
    const int h = world.heightMap(x, y);
    const int k = shownIndexOf(world.onTileMap(x, y));
    if (k >= 0) return tileObjectsShownOnMapColor[std::size_t(k)];
    if (h < 1) return h < -1 ? deepWater : water;
    glm::vec4 colour = groundFaded(x, y, h);
    if (checkIfShouldBeHeightLine(x, y)) colour = mix(colour, heightLineColour, 0.075f);
    return colour;
}

glm::vec4 RenderMap::groundFaded(int x, int y, int h) const {
    const int ground = WorldManager::instance()->tileTypeMap(x, y);
    const glm::vec4 g =
        ground >= 0 && ground < int(tables_.ground.size()) ? tables_.ground[std::size_t(ground)] : mapBackColor;
    // Higher ground fades into the map's background colour: height 3 is a quarter of the way, 6 is
    // half, and 12 or more is the background itself. A ground type outside the table uses the
    // background at once.
    return mix(g, mapBackColor, std::clamp(float(h) / 12.0f, 0.0f, 1.0f));
}

// Colours a tile of the mine or the visiting island. Unlike islandTexel it draws no height lines
// and has its own two water tones; heights 0 and -1 give 0.65 in red and green, -2 and lower 0.85.
glm::vec4 RenderMap::levelTexel(int x, int y) const {
    const WorldManager& world = *WorldManager::instance();
    const int h = world.heightMap(x, y);
    const int o = world.onTileMap(x, y);
    const int k = shownIndexOf(o);
    if (h < 1) {
        if (k >= 0) return tileObjectsShownOnMapColor[std::size_t(k)];
        const float v = h <= -2 ? 0.85f : 0.65f;
        return {v, v, 1, 1};
    }
    // These two ids are tested before the table of shown objects, so their dark grey wins even if
    // they are listed there.
    if (o == 29 || o == 508) return {0.175f, 0.175f, 0.175f, 1};
    if (k >= 0) return tileObjectsShownOnMapColor[std::size_t(k)];
    return groundFaded(x, y, h);
}

float RenderMap::getDistanceFromCharacter(int x, int y) const {
    if (!charToPointTo) return 0;
    const vec3 p = charToPointTo->position();
    const float d = glm::length(vec2(p.x, p.z) - vec2(2.0f * x, 2.0f * y));
    if (d <= 12) return 0.7f;
    if (d <= 14) return 0.8f;
    if (d <= 16) return 0.9f;
    if (d <= 18) return 1.0f;
    return 1 - std::min(d, 40.0f) / 40.0f;
}

// --- The island picture.

void RenderMap::paintIslandTile(int x, int y) {
    CheckIfNeedsIcon(x, y);
    pix[std::size_t(x) + std::size_t(y) * kSize] = islandTexel(x, y);
    touchIsland(x, y);
}

// Grows the rectangle that the next uploadIsland sends. A write to pix without this call may not
// reach the texture.
void RenderMap::touchIsland(int x, int y) {
    islandDirtyFrom_ = glm::min(islandDirtyFrom_, ivec2(x, y));
    islandDirtyTo_ = glm::max(islandDirtyTo_, ivec2(x, y));
}

// Bridges go in before the upload so that the same upload carries them, and highlights come last,
// when the scan has made its icons. A world must exist, since the bridge step reads it without a
// check.
void RenderMap::finishIslandPaint() {
    DrawBridgesOnMap();
    uploadIsland();
    ScanAndUpdateScanAMapIconHighlights();
    ++islandPaintsFinished;
}

Routine RenderMap::ScanTheMap() {
    if (mapWindowShape) mapWindowShape->color = defaultMapMaskBackgroundColour;
    showPicture(noiseTex);
    co_await nextFrame();
    // A joining client may still be building the island from the seed: paint the finished grids.
    co_await until([] {
        const GenerateMap* generator = GenerateMap::instance();
        return !generator || !generator->generating;
    });
    if (!WorldManager::instance()) co_return;
    // Has to come before the first tile; paintIslandTile reads the tables directly.
    paintTables();
    int rows = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) paintIslandTile(x, y);
        // Spreads the work over frames. The counter reaches 50 after row 49, so the first pause
        // comes after row 50, with 51 rows painted, and the count starts again.
        if (rows > kRowsBetweenPauses - 1) {
            co_await nextFrame();
            rows = 0;
        } else {
            ++rows;
        }
    }
    finishIslandPaint();
}

Routine RenderMap::updateMap() {
    showPicture(noiseTex);
    if (!WorldManager::instance()) co_return;
    paintTables();
    for (int cy = 0; cy < kSize / kChunk; ++cy)
        for (int cx = 0; cx < kSize / kChunk; ++cx) {
            // Fetched again for each chunk because the routine sleeps between them and the world
            // may be gone when it wakes.
            WorldManager* world = WorldManager::instance();
            if (!world || !world->chunkChangedMap(cx, cy)) continue;
            for (int y = cy * kChunk; y < cy * kChunk + kChunk; ++y)
                for (int x = cx * kChunk; x < cx * kChunk + kChunk; ++x) paintIslandTile(x, y);
            // One changed chunk is painted per frame; unchanged ones cost no frame. The change
            // flags are not cleared here, so a later call paints the same chunks again.
            co_await nextFrame();
        }
    if (WorldManager::instance()) finishIslandPaint();
}

void RenderMap::DrawBridgesOnMap() {
    const WorldManager& world = *WorldManager::instance();
    const Grid<std::int32_t>& on = world.onTileMap;
    // Values of -2 and below mark tiles covered by an object whose own id sits on another tile.
    auto covered = [&](int x, int y) { return WorldManager::isPositionOnMap(x, y) && on(x, y) <= -2; };
    for (const auto& [x, y] : bridgePositions) {
        // Recorded during the scan; by now the tile may hold something else, or another level.
        if (!WorldManager::isPositionOnMap(x, y)) continue;
        const TileObjectSettings* bridge = world.settingsOf(on(x, y));
        if (!bridge || !bridge->hasBridge) continue;
        const glm::vec4 c = hexRgba(bridge->bridgeColour, bridge->colour);
        // Starts at the tile holding the bridge's id and fills to the right and upwards while
        // tiles are covered. The test row == y lets that first tile through, as it holds the id
        // itself and not a covered mark. For a bridge 3 wide and 2 deep at (10, 20) this paints
        // columns 10 to 12 in rows 20 and 21.
        for (int row = y; row == y || covered(x, row); ++row) {
            if (row >= kSize) break;
            pix[std::size_t(x) + std::size_t(row) * kSize] = c;
            touchIsland(x, row);
            for (int col = x + 1; covered(col, row); ++col) {
                pix[std::size_t(col) + std::size_t(row) * kSize] = c;
                touchIsland(col, row);
            }
        }
    }
    bridgePositions.clear();
}

void RenderMap::uploadIsland() {
    if (!noiseTex) return;
    // Only the rectangle painted since the last upload is converted: a chunk repaint stays cheap.
    if (islandDirtyFrom_.x <= islandDirtyTo_.x) upload(*noiseTex, pix, islandDirtyFrom_, islandDirtyTo_);
    // An inverted rectangle stands for "nothing touched". The first touch at (5, 7) then pulls
    // both corners to (5, 7), and an upload without any touch is skipped by the test above.
    islandDirtyFrom_ = ivec2(kSize);
    islandDirtyTo_ = ivec2(-1);
    showPicture(noiseTex);
}

void RenderMap::uploadLevel() {
    if (!undergroundTex) return;
    upload(*undergroundTex, undergroundPix, ivec2(0), ivec2(kSize - 1));
    showPicture(undergroundTex);
}

void RenderMap::showPicture(const std::shared_ptr<Texture>& texture) {
    if (mapImage) mapImage->texture = texture;
}

// --- The mine and the visiting island.

Routine RenderMap::clearMapFor(WorldArea area) {
    const bool mine = area == WorldArea::UNDERGROUND;
    const glm::vec4 blank = mine ? kMineBlank : kOffIslandBlank;
    if (mapWindowShape) mapWindowShape->color = blank;
    showPicture(undergroundTex);
    co_await nextFrame();
    int rows = 0;
    for (int y = 0; y < kSize; ++y) {
        // This blanks memory only; the texture keeps its old content until uploadLevel after the
        // loop.
        std::fill_n(undergroundPix.begin() + std::ptrdiff_t(y) * kSize, kSize, blank);
        if (rows > kRowsBetweenPauses - 1) {
            co_await nextFrame();
            rows = 0;
        } else {
            ++rows;
        }
    }
    uploadLevel();
    ChangeWorldArea(area);
    // The area flag must already be set when the blanking ends, or the loop is passed over and
    // nothing is revealed. Once the flag drops, the routine ends by itself at its next check.
    while (mine ? underground() : offIsland()) {
        if (charToPointTo && WorldManager::instance()) {
            if (mine)
                checkIfChunkIsOnUndergroundMap(charToPointTo->position());
            else
                checkIfChunkIsOnOffIslandMap(charToPointTo->position());
        }
        co_await seconds(0.25);
    }
}

void RenderMap::revealAround(vec3 playerPos, const glm::vec4& blank) {
    paintTables();
    // Turns world units into tiles, then picks the nearest chunk border and not the chunk the
    // player stands in. If a chunk were 10 tiles, x = 94 is tile 47, 4.7 rounds to 5 and bx is 50.
    // The loops then cover five chunks each way, starting two before that border.
    const int bx = kChunk * math::roundHalfEven(playerPos.x * 0.5 / kChunk);
    const int by = kChunk * math::roundHalfEven(playerPos.z * 0.5 / kChunk);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            for (int y = by + dy * kChunk; y < by + dy * kChunk + kChunk; ++y)
                for (int x = bx + dx * kChunk; x < bx + dx * kChunk + kChunk; ++x) {
                    const float s = getDistanceFromCharacter(x, y);
                    // Tiles out of reach are dropped before any grid is read, and the position
                    // test must precede levelTexel, since chunks near the edge reach past the map.
                    if (!(s > 0) || !WorldManager::isPositionOnMap(x, y)) continue;
                    glm::vec4 colour = levelTexel(x, y);
                    glm::vec4& stored = undergroundPix[std::size_t(x) + std::size_t(y) * kSize];
                    if (same(stored, colour)) continue;
                    // A tile is written when it is still blank or was stored with less strength,
                    // so strength never falls. Seen from 20 units it is stored at 0.5, from 15 it
                    // rises to 0.9, and a later look from 30, worth 0.25, leaves it alone.
                    if (same(stored, blank) || stored.w < s) {
                        // Alpha does two jobs: it is sent to the texture as opacity and remembered
                        // as the strength for the next comparison.
                        colour.w = s;
                        stored = colour;
                        // Only the texels that changed are sent; the texture uploads once before it draws.
                        if (undergroundTex) undergroundTex->setPixel(x, y, toBytes(colour));
                    }
                }
    showPicture(undergroundTex);
}

void RenderMap::checkIfChunkIsOnUndergroundMap(vec3 playerPos) { revealAround(playerPos, kMineBlank); }

void RenderMap::checkIfChunkIsOnOffIslandMap(vec3 playerPos) { revealAround(playerPos, kOffIslandBlank); }

void RenderMap::returnToIsland() {
    showPicture(noiseTex);
    if (mapWindowShape) mapWindowShape->color = defaultMapMaskBackgroundColour;
    // Sends whatever was painted into pix but not yet uploaded. On a client this is still the
    // earlier picture until the scan started below finishes.
    uploadIsland();
    ChangeWorldArea(WorldArea::MAIN_ISLAND);
    // A client built its island grids afresh on the way back; the host kept its picture.
    if (!Network::isHost()) startRoutine(ScanTheMap(), "ScanTheMap");
}

} // namespace fm
